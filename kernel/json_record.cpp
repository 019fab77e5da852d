#include "kernel/json_record.h"

#include <fmt/format.h>

#include <limits>

#include "kernel/text.h"

namespace kestrov_kernel {
namespace {

// Strings in error texts are cut, so a wrong type in a long output never floods a message.
constexpr std::size_t DESCRIBED_STRING_CHARS = 100;

std::string quoted_text(std::string_view text) {
  std::string out = "\"";
  std::string_view shown = first_chars(text, DESCRIBED_STRING_CHARS);
  for (char c : shown) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{{{:x}}}", static_cast<unsigned>(c));
        } else {
          out += c;
        }
    }
  }
  if (shown.size() < text.size()) out += "…";
  out += '"';
  return out;
}

std::string float_text(double value) {
  std::string text = fmt::format("{}", value);
  if (text.find_first_of(".eEna") == std::string::npos) text += ".0";
  return text;
}

std::string integer_text(const Json& value) {
  if (value.is_number_unsigned()) return fmt::format("integer `{}`", value.get<std::uint64_t>());
  return fmt::format("integer `{}`", value.get<std::int64_t>());
}

const FieldSlot* find_field(std::span<const FieldSlot> fields, std::string_view key,
                            std::size_t& index) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].key == key) {
      index = i;
      return &fields[i];
    }
  }
  return nullptr;
}

std::string with_elements(std::string_view expecting, std::size_t count) {
  return fmt::format("{} with {} element{}", expecting, count, count == 1 ? "" : "s");
}

// Object form: members in their order, the tag member (if any) left out.
JsonStatus read_object_fields(JsonIn in, const std::string* skip_key,
                              std::span<const FieldSlot> fields) {
  std::vector<bool> seen(fields.size(), false);
  for (auto& [key, value] : in.value().get_ref<Json::object_t&>()) {
    if (skip_key != nullptr && key == *skip_key) continue;
    std::size_t index = 0;
    const FieldSlot* field = find_field(fields, key, index);
    if (field == nullptr) continue;
    if (seen[index] || in.repeated(key)) return std::unexpected(duplicate_field(key));
    seen[index] = true;
    if (auto status = field->read(in.member(key, value), field->out); !status) return status;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!seen[i] && fields[i].presence == Presence::Required) {
      return std::unexpected(missing_field(fields[i].key));
    }
  }
  return {};
}

// Array form: elements from `first` on are the fields in declaration order.
JsonStatus read_array_fields(JsonIn in, std::size_t first, RecordForm form,
                             std::span<const FieldSlot> fields) {
  auto& elements = in.value().get_ref<Json::array_t&>();
  std::size_t count = elements.size() > first ? elements.size() - first : 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i >= count) {
      Presence presence = fields[i].presence;
      bool may_end =
          presence == Presence::Defaulted ||
          (presence == Presence::Optional && form.array_end == ArrayEnd::BeforeNonRequired);
      if (!may_end) {
        return std::unexpected(invalid_length(i, with_elements(form.expecting, fields.size())));
      }
      continue;
    }
    std::size_t at = first + i;
    if (auto status = fields[i].read(in.element(at, elements[at]), fields[i].out); !status) {
      return status;
    }
  }
  if (count > fields.size()) {
    return std::unexpected(invalid_length(count, "fewer elements in array"));
  }
  return {};
}

}  // namespace

std::string describe_json(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return integer_text(value);
    case Json::value_t::number_float:
      return fmt::format("floating point `{}`", float_text(value.get<double>()));
    case Json::value_t::string:
      return "string " + quoted_text(value.get_ref<const std::string&>());
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "unexpected value";
  }
}

JsonReadError missing_field(std::string_view key) {
  return {fmt::format("missing field `{}`", key)};
}

JsonReadError duplicate_field(std::string_view key) {
  return {fmt::format("duplicate field `{}`", key)};
}

JsonReadError invalid_type(const Json& got, std::string_view expected) {
  return {fmt::format("invalid type: {}, expected {}", describe_json(got), expected)};
}

JsonReadError invalid_value(std::string_view got, std::string_view expected) {
  return {fmt::format("invalid value: {}, expected {}", got, expected)};
}

JsonReadError invalid_length(std::size_t length, std::string_view expected) {
  return {fmt::format("invalid length {}, expected {}", length, expected)};
}

JsonReadError unknown_variant(std::string_view got, std::span<const std::string_view> expected) {
  std::string text = fmt::format("unknown variant `{}`, ", got);
  if (expected.empty()) {
    text += "there are no variants";
  } else if (expected.size() == 1) {
    text += fmt::format("expected `{}`", expected[0]);
  } else if (expected.size() == 2) {
    text += fmt::format("expected `{}` or `{}`", expected[0], expected[1]);
  } else {
    text += "expected one of ";
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (i > 0) text += ", ";
      text += fmt::format("`{}`", expected[i]);
    }
  }
  return {std::move(text)};
}

JsonIn JsonIn::member(const std::string& key, Json& member_value) const {
  JsonIn child(member_value);
  if (document_ != nullptr) {
    child.document_ = document_;
    child.pointer_ = pointer_ + "/" + json_pointer_escape(key);
  }
  return child;
}

JsonIn JsonIn::element(std::size_t index, Json& element_value) const {
  JsonIn child(element_value);
  if (document_ != nullptr) {
    child.document_ = document_;
    child.pointer_ = pointer_ + "/" + std::to_string(index);
  }
  return child;
}

bool JsonIn::repeated(const std::string& key) const {
  return document_ != nullptr && document_->key_repeated_at(pointer_, key);
}

JsonStatus read_json(JsonIn in, std::string& out) {
  Json& value = in.value();
  if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
  out = std::move(value.get_ref<std::string&>());
  return {};
}

JsonStatus read_json(JsonIn in, bool& out) {
  const Json& value = in.value();
  if (!value.is_boolean()) return std::unexpected(invalid_type(value, "a boolean"));
  out = value.get<bool>();
  return {};
}

JsonStatus read_json(JsonIn in, std::int64_t& out) {
  const Json& value = in.value();
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::unexpected(invalid_value(integer_text(value), "i64"));
    }
    out = static_cast<std::int64_t>(number);
    return {};
  }
  if (value.is_number_integer()) {
    out = value.get<std::int64_t>();
    return {};
  }
  return std::unexpected(invalid_type(value, "i64"));
}

JsonStatus read_json(JsonIn in, std::int32_t& out) {
  const Json& value = in.value();
  if (!value.is_number_integer()) return std::unexpected(invalid_type(value, "i32"));
  bool fits = value.is_number_unsigned()
                  ? value.get<std::uint64_t>() <=
                        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                  : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!fits) return std::unexpected(invalid_value(integer_text(value), "i32"));
  out = static_cast<std::int32_t>(value.get<std::int64_t>());
  return {};
}

JsonStatus read_json(JsonIn in, std::uint64_t& out) {
  const Json& value = in.value();
  if (value.is_number_unsigned()) {
    out = value.get<std::uint64_t>();
    return {};
  }
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number < 0) return std::unexpected(invalid_value(integer_text(value), "u64"));
    out = static_cast<std::uint64_t>(number);
    return {};
  }
  return std::unexpected(invalid_type(value, "u64"));
}

JsonStatus read_json(JsonIn in, Json& out) {
  out = std::move(in.value());
  return {};
}

JsonStatus read_record(JsonIn in, RecordForm form, std::span<const FieldSlot> fields) {
  Json& value = in.value();
  if (value.is_object()) return read_object_fields(in, nullptr, fields);
  if (value.is_array()) return read_array_fields(in, 0, form, fields);
  return std::unexpected(invalid_type(value, form.expecting));
}

JsonStatus read_named_record(JsonIn in, std::string_view name, std::span<const FieldSlot> fields) {
  auto problem = [&](std::string text) -> JsonStatus {
    if (name.empty()) return std::unexpected(JsonReadError{std::move(text)});
    return std::unexpected(JsonReadError{fmt::format("{} {}", name, text)});
  };
  Json& value = in.value();
  if (!value.is_object()) return problem("is not an object");
  auto& members = value.get_ref<Json::object_t&>();
  for (const FieldSlot& field : fields) {
    std::string key(field.key);
    auto it = members.find(key);
    if (it == members.end()) {
      if (field.presence == Presence::Required) return problem(fmt::format("has no \"{}\"", key));
      continue;
    }
    if (in.repeated(key)) return problem(fmt::format("has \"{}\" more than once", key));
    Json& member = it->second;
    if (field.read(in.member(key, member), field.out)) continue;
    // An enumeration's reader leaves a name it refuses in place, so the name can be shown.
    if (field.by_name && member.is_string()) {
      return problem(fmt::format("has the unknown \"{}\" value \"{}\"", key,
                                 member.get_ref<const std::string&>()));
    }
    return problem(fmt::format("has a \"{}\" that is not {}", key, field.words));
  }
  return {};
}

JsonRead<std::string> read_tag(JsonIn in, std::string_view expecting, const std::string& tag_key) {
  Json& value = in.value();
  const Json* tag = nullptr;
  if (value.is_object()) {
    auto& members = value.get_ref<Json::object_t&>();
    auto it = members.find(tag_key);
    if (it == members.end()) return std::unexpected(missing_field(tag_key));
    if (in.repeated(tag_key)) return std::unexpected(duplicate_field(tag_key));
    tag = &it->second;
  } else if (value.is_array()) {
    auto& elements = value.get_ref<Json::array_t&>();
    if (elements.empty()) return std::unexpected(missing_field(tag_key));
    tag = &elements.front();
  } else {
    return std::unexpected(invalid_type(value, expecting));
  }
  if (!tag->is_string()) return std::unexpected(invalid_type(*tag, "variant identifier"));
  return tag->get<std::string>();
}

JsonStatus read_variant_fields(JsonIn in, const std::string& tag_key, RecordForm form,
                               std::span<const FieldSlot> fields) {
  if (in.value().is_object()) return read_object_fields(in, &tag_key, fields);
  return read_array_fields(in, 1, form, fields);
}

JsonRead<std::string> read_unit_variant_name(JsonIn in, UnitValue allowed) {
  Json& value = in.value();
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_object()) return std::unexpected(invalid_type(value, "string or map"));
  auto& members = value.get_ref<Json::object_t&>();
  if (members.size() != 1 || in.repeated(members.front().first)) {
    return std::unexpected(invalid_value("map", "map with a single key"));
  }
  const auto& [name, unit] = members.front();
  bool unit_ok = unit.is_null() ||
                 (allowed == UnitValue::NullOrEmptyObject && unit.is_object() && unit.empty());
  if (!unit_ok) return std::unexpected(invalid_type(unit, "unit"));
  return name;
}

}  // namespace kestrov_kernel

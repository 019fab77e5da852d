#include "kernel/json_text.h"

#include <vector>

namespace kestrov_kernel {
namespace {

// Builds the DOM like nlohmann's own parser and notes the objects whose keys repeat.
class TrackingSax : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

  struct Frame {
    bool is_object;
    std::string pointer;
    std::size_t next_index = 0;
    std::string current_key;
    std::set<std::string> keys;
  };

 public:
  TrackingSax(Json& root, JsonDocument& doc) : Base(root, false), doc_(doc) {}

  bool null() { return value_begins() && Base::null(); }
  bool boolean(bool v) { return value_begins() && Base::boolean(v); }
  bool number_integer(number_integer_t v) { return value_begins() && Base::number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return value_begins() && Base::number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) {
    return value_begins() && Base::number_float(v, s);
  }
  bool string(string_t& v) { return value_begins() && Base::string(v); }
  bool binary(binary_t& v) { return value_begins() && Base::binary(v); }

  bool start_object(std::size_t n) {
    std::string pointer = child_pointer();
    value_begins();
    frames_.push_back(Frame{true, std::move(pointer)});
    return Base::start_object(n);
  }
  bool key(string_t& k) {
    Frame& f = frames_.back();
    if (!f.keys.insert(k).second) {
      doc_.repeated_keys.try_emplace(f.pointer, k);
      doc_.repeated_members.emplace(f.pointer, k);
    }
    f.current_key = k;
    return Base::key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return Base::end_object();
  }
  bool start_array(std::size_t n) {
    std::string pointer = child_pointer();
    value_begins();
    frames_.push_back(Frame{false, std::move(pointer)});
    return Base::start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return Base::end_array();
  }

 private:
  std::string child_pointer() const {
    if (frames_.empty()) return "";
    const Frame& f = frames_.back();
    if (f.is_object) return f.pointer + "/" + json_pointer_escape(f.current_key);
    return f.pointer + "/" + std::to_string(f.next_index);
  }
  bool value_begins() {
    if (!frames_.empty() && !frames_.back().is_object) ++frames_.back().next_index;
    return true;
  }

  JsonDocument& doc_;
  std::vector<Frame> frames_;
};

}  // namespace

const std::string* JsonDocument::repeated_key_at(const std::string& pointer) const {
  auto it = repeated_keys.find(pointer);
  return it == repeated_keys.end() ? nullptr : &it->second;
}

bool JsonDocument::key_repeated_at(const std::string& pointer, const std::string& key) const {
  return repeated_members.contains({pointer, key});
}

Json optional_json(const std::optional<std::string>& value) {
  return value ? Json(*value) : Json(nullptr);
}

std::string json_pointer_escape(std::string_view component) {
  std::string out;
  out.reserve(component.size());
  for (char c : component) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

Result<JsonDocument, JsonReadError> parse_json_document(std::string_view text) {
  // nlohmann skips a UTF-8 byte-order mark; a document of ours never has one.
  if (text.starts_with("\xEF\xBB\xBF"))
    return std::unexpected(JsonReadError{"byte-order mark before the JSON value"});
  JsonDocument doc;
  TrackingSax sax(doc.value, doc);
  try {
    bool ok =
        Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json,
                        /*strict=*/true, /*ignore_comments=*/false);
    if (!ok || sax.is_errored()) return std::unexpected(JsonReadError{"malformed JSON"});
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(JsonReadError{e.what()});
  }
  return doc;
}

}  // namespace kestrov_kernel

#include "app/json_record.h"

#include <limits>

#include <fmt/format.h>

namespace kestrov_ide {

using kestrov_kernel::Json;

RecordReader::RecordReader(const Json& object, std::string where)
    : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) fail("is not an object");
}

void RecordReader::string(const char* key, std::string& out, bool required) {
  if (const Json* v = find(key, required)) {
    if (v->is_string())
      out = v->get<std::string>();
    else
      wrong_type(key, "a string");
  }
}

void RecordReader::optional_string(const char* key, std::optional<std::string>& out) {
  if (const Json* v = find(key, false)) {
    if (v->is_string())
      out = v->get<std::string>();
    else if (v->is_null())
      out.reset();
    else
      wrong_type(key, "a string or null");
  }
}

void RecordReader::integer(const char* key, std::int64_t& out, bool required) {
  if (const Json* v = find(key, required)) {
    bool fits = v->is_number_integer() &&
                !(v->is_number_unsigned() &&
                  v->get<std::uint64_t>() >
                      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (fits)
      out = v->get<std::int64_t>();
    else
      wrong_type(key, "a whole number");
  }
}

void RecordReader::boolean(const char* key, bool& out) {
  if (const Json* v = find(key, false)) {
    if (v->is_boolean())
      out = v->get<bool>();
    else
      wrong_type(key, "true or false");
  }
}

const Json* RecordReader::array(const char* key, bool required) {
  const Json* v = find(key, required);
  if (v == nullptr || v->is_array()) return v;
  wrong_type(key, "a list");
  return nullptr;
}

const Json* RecordReader::find(const char* key, bool required) {
  if (!ok()) return nullptr;
  auto it = object_.find(key);
  if (it != object_.end()) return &*it;
  if (required) fail(fmt::format("has no \"{}\"", key));
  return nullptr;
}

void RecordReader::wrong_type(const char* key, const char* expected) {
  fail(fmt::format("has a \"{}\" that is not {}", key, expected));
}

void RecordReader::fail(std::string_view problem) {
  if (ok()) error_ = where_.empty() ? std::string(problem) : fmt::format("{} {}", where_, problem);
}

Json optional_json(const std::optional<std::string>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace kestrov_ide

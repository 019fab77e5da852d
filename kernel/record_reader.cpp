#include "kernel/record_reader.h"

#include <fmt/format.h>

#include "kernel/json_record.h"

namespace kestrov_kernel {

RecordReader::RecordReader(const Json& object, std::string where)
    : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) fail("is not an object");
}

template <class T>
void RecordReader::read(const char* key, T& out, bool required, const char* expected) {
  const Json* member = find(key, required);
  if (member == nullptr) return;
  // read_json may move out of what it reads; the record stays as it was.
  Json copy = *member;
  T value{};
  if (read_json(JsonIn(copy), value))
    out = std::move(value);
  else
    fail(fmt::format("has a \"{}\" that is not {}", key, expected));
}

void RecordReader::string(const char* key, std::string& out, bool required) {
  read(key, out, required, "a string");
}

void RecordReader::optional_string(const char* key, std::optional<std::string>& out) {
  read(key, out, false, "a string or null");
}

void RecordReader::integer(const char* key, std::int64_t& out, bool required) {
  read(key, out, required, "a whole number");
}

void RecordReader::boolean(const char* key, bool& out) {
  read(key, out, false, "true or false");
}

const Json* RecordReader::array(const char* key, bool required) {
  const Json* v = find(key, required);
  if (v == nullptr || v->is_array()) return v;
  fail(fmt::format("has a \"{}\" that is not a list", key));
  return nullptr;
}

const Json* RecordReader::find(const char* key, bool required) {
  if (!ok()) return nullptr;
  auto it = object_.find(key);
  if (it != object_.end()) return &*it;
  if (required) fail(fmt::format("has no \"{}\"", key));
  return nullptr;
}

void RecordReader::fail(std::string_view problem) {
  if (ok()) error_ = where_.empty() ? std::string(problem) : fmt::format("{} {}", where_, problem);
}

Json optional_json(const std::optional<std::string>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace kestrov_kernel

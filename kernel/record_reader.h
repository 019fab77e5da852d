#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/json_text.h"

namespace kestrov_kernel {

// The strict reader of json_record.h, member by member, for the files the app owns
// (places.json, the session index, stored tokens): the first problem is kept as a text
// that names the record ("link 2 has no \"session\""). A missing member leaves its
// field as it is unless it is required; a member of the wrong type is a problem.
// Unknown members are not looked at. Values are checked by the same read_json rules
// as every other strict record.
class RecordReader {
 public:
  // `where` names the record in the problem text.
  RecordReader(const Json& object, std::string where);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void string(const char* key, std::string& out, bool required = false);
  // Null reads as none.
  void optional_string(const char* key, std::optional<std::string>& out);
  // A whole number that fits a signed 64-bit integer.
  void integer(const char* key, std::int64_t& out, bool required = false);
  void boolean(const char* key, bool& out);
  // The member when it is an array; nullptr when it is missing or a problem.
  const Json* array(const char* key, bool required = false);

  // A required string that must be one of `names`.
  template <class E, std::size_t N>
  void choice(const char* key, const std::array<std::pair<E, std::string_view>, N>& names, E& out) {
    std::string text;
    string(key, text, true);
    if (!ok()) return;
    for (const auto& [value, name] : names) {
      if (name == text) {
        out = value;
        return;
      }
    }
    fail("has the unknown \"" + std::string(key) + "\" value \"" + text + "\"");
  }

 private:
  // Reads the member `key` with read_json into `out`, or notes "not {expected}".
  template <class T>
  void read(const char* key, T& out, bool required, const char* expected);
  const Json* find(const char* key, bool required);
  void fail(std::string_view problem);

  const Json& object_;
  std::string where_;
  std::string error_;
};

// A JSON string, or null for none.
Json optional_json(const std::optional<std::string>& value);

}  // namespace kestrov_kernel

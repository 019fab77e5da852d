#pragma once

// Lookups in loosely shaped JSON, for the tolerant readers that take what fits and default
// the rest instead of failing. Records that must fail on a wrong shape use json_record.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/json_text.h"

namespace kestrov_kernel {

// The member `key` of an object; nullptr when `value` is no object or lacks it.
const Json* member_of(const Json& value, std::string_view key);

// The member `key` when it is a string; nullptr otherwise.
const std::string* string_member(const Json& value, std::string_view key);

// string_member as a copy, for records that keep the text.
std::optional<std::string> string_member_copy(const Json& value, std::string_view key);

// string_member_copy, with an empty string counted as none.
std::optional<std::string> non_empty_string_member(const Json& value, std::string_view key);

// The string items of `list` when it is an array, in order; other items are skipped.
std::vector<std::string> string_items(const Json* list);

// A JSON integer within the signed 64-bit range; never a fraction or text.
std::optional<std::int64_t> json_i64(const Json* value);

// A JSON integer from 0 to 18446744073709551615; never a fraction or text.
std::optional<std::uint64_t> json_u64(const Json* value);

}  // namespace kestrov_kernel

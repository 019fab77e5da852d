#pragma once

// Lookups in loosely shaped JSON, for the tolerant readers that take what fits and default
// the rest instead of failing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/json_text.h"

namespace kestrov_ide_engine::protocol {

// The member `key` of an object; nullptr when `value` is no object or lacks it.
const kestrov_kernel::Json* member_of(const kestrov_kernel::Json& value, std::string_view key);

// The member `key` when it is a string; nullptr otherwise.
const std::string* string_member(const kestrov_kernel::Json& value, std::string_view key);

// The string items of `list` when it is an array, in order; other items are skipped.
std::vector<std::string> string_items(const kestrov_kernel::Json* list);

// A JSON integer within the signed 64-bit range; never a fraction or text.
std::optional<std::int64_t> json_i64(const kestrov_kernel::Json* value);

// A JSON integer from 0 to 18446744073709551615; never a fraction or text.
std::optional<std::uint64_t> json_u64(const kestrov_kernel::Json* value);

}  // namespace kestrov_ide_engine::protocol

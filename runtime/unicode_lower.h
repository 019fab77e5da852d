#pragma once

#include <string>
#include <string_view>

namespace kestrov_runtime {

// Full Unicode lower-casing of UTF-8 text: the simple mappings, "İ" to "i̇", and a
// capital sigma that ends a word as "ς". Bytes that are not valid UTF-8 stay as they are.
std::string unicode_lower(std::string_view text);

}  // namespace kestrov_runtime

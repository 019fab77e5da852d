#pragma once

#include <string>
#include <string_view>

namespace kestrov_kernel {

// Lower-cases `text` and replaces the Vietnamese vowels with tone marks and "đ" by their
// base letters, so that "Đường" matches "duong". Every other character comes out
// lower-cased and nothing is dropped: the result has as many characters as the input.
std::string fold_vietnamese_diacritics(std::string_view text);

}  // namespace kestrov_kernel

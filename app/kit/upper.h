#pragma once

#include <string>
#include <string_view>

namespace kestrov_ide::kit {

// `text` in capitals with Unicode's full mapping, which may add letters: "ß" becomes "SS"
// and "ŉ" becomes "ʼN". Locale-neutral, so "i" is "I" in every language; section labels
// use it. Bytes that are not UTF-8 become U+FFFD.
std::string upper_case_full(std::string_view text);

}  // namespace kestrov_ide::kit

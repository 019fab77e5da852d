#pragma once

#include <string>
#include <string_view>

namespace kestrov_ide_engine::binary {

// The bytes as UTF-8 text: each maximal ill-formed subsequence becomes one U+FFFD, as the
// Unicode standard recommends, so "\xE2\x82" (a cut three-byte sequence) gives one
// replacement, not two.
std::string utf8_lossy(std::string_view bytes);

}  // namespace kestrov_ide_engine::binary

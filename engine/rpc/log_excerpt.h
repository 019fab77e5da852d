#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrov_ide_engine::rpc {

// Bodies longer than this many bytes are logged cut.
inline constexpr std::size_t LOG_EXCERPT_BYTES = 2000;

// The whole text when it has at most 2000 bytes; otherwise its longest prefix of whole UTF-8
// characters within 2000 bytes, shown as "{}… ({} bytes)" with the full length.
std::string log_excerpt(std::string_view text);

}  // namespace kestrov_ide_engine::rpc

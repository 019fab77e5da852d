#include "engine/rpc/line_splitter.h"

#include <fmt/format.h>

#include <cstdint>

namespace kestrov_ide_engine::rpc {

LineSplitter::Result LineSplitter::too_long() const {
  return std::unexpected(WireError{fmt::format("a line is longer than {} bytes", max_line_bytes_)});
}

LineSplitter::Result LineSplitter::invalid_utf8(std::size_t index) {
  return std::unexpected(
      WireError{fmt::format("invalid UTF-8 sequence at byte {} of a line", index)});
}

}  // namespace kestrov_ide_engine::rpc

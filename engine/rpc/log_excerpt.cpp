#include "engine/rpc/log_excerpt.h"

#include <fmt/format.h>

namespace kestrov_ide_engine::rpc {

std::string log_excerpt(std::string_view text) {
  if (text.size() <= LOG_EXCERPT_BYTES) return std::string(text);
  std::size_t cut = LOG_EXCERPT_BYTES;
  // Step back over continuation bytes so the prefix ends on a character boundary.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}… ({} bytes)", text.substr(0, cut), text.size());
}

}  // namespace kestrov_ide_engine::rpc

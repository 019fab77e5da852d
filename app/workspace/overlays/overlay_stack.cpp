#include "app/workspace/overlays/overlay_stack.h"

#include <algorithm>
#include <iterator>

namespace kestrov_ide::workspace::overlays {

bool matched_by_id(std::uint8_t kind) {
  return kind == 6 || kind == 7 || kind == 9 || kind == 10;
}

std::optional<OverlayEntry> OverlayStack::pop_escapable() {
  auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                            [](const OverlayEntry& entry) { return entry.escape_closes; });
  if (found == entries_.rend()) return std::nullopt;
  OverlayEntry entry = std::move(*found);
  entries_.erase(std::next(found).base());
  return entry;
}

bool OverlayStack::remove(std::uint8_t kind, const std::optional<std::string>& id) {
  const bool by_id = matched_by_id(kind);
  auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const OverlayEntry& entry) {
    return entry.kind == kind && (!by_id || entry.id == id);
  });
  if (found == entries_.rend()) return false;
  entries_.erase(std::next(found).base());
  return true;
}

}  // namespace kestrov_ide::workspace::overlays

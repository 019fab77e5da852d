#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The transient overlays of the session page in the order they opened, so that Escape can
// close the newest one that allows it and give the focus back where it came from.
namespace kestrov_ide::workspace::overlays {

// What an entry stands for. Plugin surfaces (and any kind above 8) are matched by kind and
// id, the others by kind alone.
enum class OverlayKind : std::uint8_t {
  Picker = 0,
  FindInSession = 1,
  JumpList = 2,
  PluginPanel = 6,
  PluginDialog = 7,
  NarrowLayout = 8,
};

// The focus key that sends the focus back to the composer when the entry closes.
inline constexpr std::string_view COMPOSER_FOCUS = "composer";

struct OverlayEntry {
  std::uint8_t kind = 0;
  std::optional<std::string> id;
  std::optional<std::string> focus_key;
  bool escape_closes = true;

  bool operator==(const OverlayEntry&) const = default;
};

class OverlayStack {
 public:
  void push(OverlayEntry entry) { entries_.push_back(std::move(entry)); }
  // Removes and returns the newest entry that Escape may close; none when no entry may.
  std::optional<OverlayEntry> pop_escapable();
  // Removes the newest entry of `kind` (and `id` for the kinds matched by id); false when
  // there is none.
  bool remove(std::uint8_t kind, const std::optional<std::string>& id = std::nullopt);
  const std::vector<OverlayEntry>& entries() const { return entries_; }

 private:
  std::vector<OverlayEntry> entries_;
};

// Whether entries of `kind` are told apart by their id.
bool matched_by_id(std::uint8_t kind);

}  // namespace kestrov_ide::workspace::overlays

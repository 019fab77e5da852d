#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "toolkit/app/entity.h"
#include "toolkit/element/scroll_handle.h"
#include "widgets/text/input_state.h"

// The three searchable pickers of the main window. Each keeps its query input, the row
// the keyboard highlights and whether it is open; all start closed.
namespace kestrov_ide::workspace {

// The row Enter chooses among `row_count` filtered rows: the highlighted one, or the first
// when the highlight lies beyond them (the filter shrank under it); none without rows.
inline std::optional<std::size_t> chosen_row(std::size_t row_count, std::size_t highlighted) {
  if (row_count == 0) return std::nullopt;
  return highlighted < row_count ? highlighted : 0;
}

// The "search model, provider or core" picker of the cores view.
struct ModelSearchPicker {
  static constexpr std::uint8_t CLOSED = 2;

  toolkit::Entity<widgets::InputState> input;
  std::size_t highlighted = 0;
  // CLOSED, or 0 and 1 for its two ways of opening; `open_detail` is what the opening
  // call passed along.
  std::uint8_t open_state = CLOSED;
  std::uint32_t open_detail = 0;
  toolkit::ScrollHandle scroll;
  std::uint32_t hovered_count = 0;
  std::uint8_t pinned_row = 255;

  bool is_open() const { return open_state != CLOSED; }
};

// The model list of the session's model chip.
struct ModelListPicker {
  toolkit::Entity<widgets::InputState> input;
  std::size_t highlighted = 0;
  toolkit::ScrollHandle scroll;
  std::uint8_t open = 0;
  std::uint32_t open_count = 0;
  std::uint32_t hovered_count = 0;

  bool is_open() const { return open != 0; }
};

// The finder of projects and paired computers.
struct ProjectFinderPicker {
  static constexpr std::uint8_t CLOSED = 255;
  // The mode every new query starts in.
  static constexpr std::uint8_t FIRST_MODE = 2;

  toolkit::Entity<widgets::InputState> input;
  std::size_t highlighted = 0;
  std::uint8_t open_state = CLOSED;
  std::uint8_t mode = FIRST_MODE;
  std::uint32_t counter = 0;

  bool is_open() const { return open_state != CLOSED; }
};

}  // namespace kestrov_ide::workspace

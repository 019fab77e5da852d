#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/element/element_id.h"
#include "toolkit/element/wrapper_element.h"
#include "widgets/palette/palette_state.h"

// The command palette's panel: the rows its state leaves for the query, each with its
// icon, title and check mark, the highlighted one lit, or "No results". ↑ and ↓ move the
// highlight, Enter (or a click on a row) chooses, Escape closes. The query comes from
// the palette's own input at the top, which has the focus while the palette shows:
// every edit filters the rows, and ↑, ↓, Enter and Escape reach the palette from it.
//
//   auto palette = std::make_shared<PaletteState>(entries);
//   CommandPalette::create("palette", palette)
//       .on_choose([this](std::size_t, Window&, App&) { close_palette(); })
//       .on_close([this](Window&, App&) { close_palette(); })
namespace widgets {

class CommandPalette : public toolkit::WrapperElement {
 public:
  using ChooseHandler = std::function<void(std::size_t entry, toolkit::Window&, toolkit::App&)>;
  using CloseHandler = std::function<void(toolkit::Window&, toolkit::App&)>;

  // A new palette in the frame being built. It takes the focus when it first shows.
  static CommandPalette& create(toolkit::ElementId id, std::shared_ptr<PaletteState> state);
  CommandPalette(toolkit::ElementId id, std::shared_ptr<PaletteState> state)
      : id_(std::move(id)), state_(std::move(state)) {}

  // A row was chosen: the handler hears of its entry first (the opener closes the
  // palette there), then the entry's action runs, so an action may open another palette.
  CommandPalette& on_choose(ChooseHandler handler) {
    on_choose_ = std::move(handler);
    return *this;
  }
  // Escape was pressed.
  CommandPalette& on_close(CloseHandler handler) {
    on_close_ = std::move(handler);
    return *this;
  }
  // Shown in the query's input while it is empty.
  CommandPalette& placeholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    return *this;
  }
  // Drawn between the query's input and the rows, and below the rows (a footer).
  CommandPalette& header(toolkit::AnyElement header) {
    header_ = header;
    return *this;
  }
  CommandPalette& footer(toolkit::AnyElement footer) {
    footer_ = footer;
    return *this;
  }
  CommandPalette& width(float width) {
    width_ = width;
    return *this;
  }

  static constexpr float ROW_HEIGHT = 36;
  static constexpr float QUERY_HEIGHT = 44;
  // Rows shown at once; more scroll.
  static constexpr std::size_t ROWS_SHOWN = 10;

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  toolkit::ElementId id_;
  std::shared_ptr<PaletteState> state_;
  ChooseHandler on_choose_;
  CloseHandler on_close_;
  toolkit::AnyElement header_;
  toolkit::AnyElement footer_;
  std::string placeholder_;
  float width_ = 560;
};

}  // namespace widgets

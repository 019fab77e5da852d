#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/app/entity.h"
#include "toolkit/app/subscription.h"
#include "toolkit/element/scroll_handle.h"
#include "toolkit/forward.h"
#include "toolkit/input/focus_handle.h"
#include "widgets/palette/palette_filter.h"
#include "widgets/text/input_state.h"

namespace widgets {

using PaletteAction = std::function<void(toolkit::Window&, toolkit::App&)>;

// One row of the command palette.
struct PaletteEntry {
  std::string title;
  // Further words the row is found by (a model's id, its provider, "fast").
  std::vector<std::string> search_words;
  // An icon file name, drawn from "icons/{}.svg"; none draws no icon.
  std::optional<std::string> icon;
  bool checked = false;
  // Run when the row is chosen; a row without one only reports the choice.
  PaletteAction action;
};

// The palette's model while it is open: its entries, the query, the rows the query
// leaves and the highlighted one. The opener keeps it (one per open palette) and drops
// it when the palette closes.
class PaletteState {
 public:
  explicit PaletteState(std::vector<PaletteEntry> entries);

  const std::vector<PaletteEntry>& entries() const { return entries_; }
  const std::string& query() const { return query_; }
  // Filters the entries at once; the highlight goes to the first row left.
  void set_query(std::string_view query);
  // The entries the query leaves, by index into entries(), in their order.
  std::span<const std::size_t> rows() const { return rows_; }
  // The highlighted row (an index into rows()); none when no row is left.
  std::optional<std::size_t> highlighted() const { return highlighted_; }
  const PaletteEntry* highlighted_entry() const;
  // ↑ and ↓: the highlight moves a row, from the last row round to the first and back.
  void highlight_next();
  void highlight_previous();
  void highlight(std::size_t row);

  // The element the palette's keys reach (its text input, once it has one, sits in it).
  const toolkit::FocusHandle& focus_handle() const { return focus_; }
  // Moves with the highlight so the highlighted row stays in view.
  const toolkit::ScrollHandle& scroll_handle() const { return scroll_; }

  // The query's input, made by the palette when it first shows (an entity needs the
  // app, which the opener need not have at hand), with its subscription to the edits.
  // Both go with the state when the palette closes.
  const std::optional<toolkit::Entity<InputState>>& query_input() const { return query_input_; }
  void set_query_input(toolkit::Entity<InputState> input, toolkit::Subscription edits) {
    query_input_ = std::move(input);
    query_edits_ = std::move(edits);
  }

 private:
  std::vector<PaletteEntry> entries_;
  PaletteFilter filter_;
  std::string query_;
  std::vector<std::size_t> rows_;
  std::optional<std::size_t> highlighted_;
  toolkit::FocusHandle focus_;
  toolkit::ScrollHandle scroll_;
  std::optional<toolkit::Entity<InputState>> query_input_;
  // Dropped before the input it listens to.
  toolkit::Subscription query_edits_;
};

}  // namespace widgets

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/element/element_id.h"
#include "toolkit/element/list_state.h"
#include "toolkit/forward.h"
#include "widgets/diff/diff_file.h"
#include "widgets/diff/diff_rows.h"

// A scrolling diff of several files: line numbers on both sides, rows the owner draws
// under lines (anchors), line picks by dragging over the numbers, folding of kept files.
// Only the rows in view are built and laid out.
//
//   auto diff = app.new_entity(widgets::DiffState("review-diff"));
//   diff.update(app, [&](widgets::DiffState& d, auto& cx) {
//     d.set_files({{"src/main.rs", *widgets::parse_patch(text)->files.begin(), "rust"}});
//     d.set_anchors({{{"note", 7}, "src/main.rs", widgets::DiffSide::New, 12}});
//     d.set_anchor_row([](const toolkit::ElementId& id, auto&, auto&) { return note(id); });
//     cx.notify();
//   });
//   div().child(toolkit::view_element(diff))
namespace widgets {

// A part of a line drawn in a colour of its own; byte offsets into the line's text.
struct HighlightRun {
  std::size_t start = 0;
  std::size_t end = 0;
  toolkit::Hsla color;
};

// Colours for one line of one side of a file; lines are drawn plain without it.
using LineHighlighter =
    std::function<std::vector<HighlightRun>(const DiffFile&, DiffSide, std::string_view text)>;
using FileHeaderRenderer =
    std::function<toolkit::AnyElement(const std::string& file, toolkit::Window&, toolkit::App&)>;
using AnchorRowRenderer = std::function<toolkit::AnyElement(const toolkit::ElementId& anchor,
                                                            toolkit::Window&, toolkit::App&)>;
using LinePickHandler = std::function<void(const LinePick&, toolkit::Window&, toolkit::App&)>;

class DiffState {
 public:
  // `id` names the view's element; its rows are found under it.
  explicit DiffState(toolkit::ElementId id = "diff");

  // Replaces the files (in display order); anchors, kept flags and the selection of
  // files that are gone are dropped, and the view goes back to the top.
  void set_files(std::vector<DiffFile> files);
  const std::vector<DiffFile>& files() const { return files_; }
  // Lines added and removed over all files.
  std::uint64_t added() const;
  std::uint64_t removed() const;

  void set_anchors(std::vector<DiffAnchor> anchors);
  const std::vector<DiffAnchor>& anchors() const { return anchors_; }

  void set_file_header(FileHeaderRenderer render) { file_header_ = std::move(render); }
  void set_anchor_row(AnchorRowRenderer render) { anchor_row_ = std::move(render); }
  void set_on_line_pick(LinePickHandler handler) { on_line_pick_ = std::move(handler); }
  void set_highlighter(LineHighlighter highlighter) { highlighter_ = std::move(highlighter); }

  // The lines picked last, shown marked until cleared or the files change.
  const std::optional<LinePick>& selection() const { return selection_; }
  void set_selection(std::optional<LinePick> pick) { selection_ = std::move(pick); }

  // Puts line `line` on `side` of `file` (or the nearest shown line before it) at the
  // top of the view; false for a file the view does not hold.
  bool scroll_to(std::string_view file, DiffSide side, std::uint64_t line);

  // A kept file is folded to its header.
  void set_kept(std::string_view file, bool kept);
  bool kept(std::string_view file) const;

  // The rows in display order, and the list state that scrolls them.
  const std::vector<DiffRow>& rows() const { return rows_; }
  const toolkit::ListState& list_state() const { return list_; }
  const toolkit::ElementId& id() const { return id_; }

  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<DiffState>& cx);

  // The row under line `line` of `side` of `file`, for tests and owners that place things
  // beside it.
  std::optional<std::size_t> row_of(std::string_view file, DiffSide side, std::uint64_t line) const;

  // Element ids: a row of the list, and its old and new line numbers.
  static toolkit::ElementId row_id(std::size_t row) { return {"diff-row", row}; }
  static toolkit::ElementId old_number_id(std::size_t row) { return {"diff-old", row}; }
  static toolkit::ElementId new_number_id(std::size_t row) { return {"diff-new", row}; }

 private:
  friend class DiffRowView;
  struct Drag {
    std::uint32_t file = 0;
    DiffSide side = DiffSide::New;
    std::uint64_t start = 0;
  };

  std::optional<std::uint32_t> file_index(std::string_view name) const;
  // Builds the rows again, keeping the row at the top of the view in place.
  void rebuild_rows();
  // The pointer pressed, moved over or let go of a line number.
  void start_pick(std::size_t row, DiffSide side);
  void extend_pick(std::size_t row);
  std::optional<LinePick> finish_pick();

  toolkit::ElementId id_;
  std::vector<DiffFile> files_;
  std::vector<bool> kept_;
  std::vector<DiffAnchor> anchors_;
  std::vector<DiffRow> rows_;
  std::size_t number_digits_ = 1;  // of the largest line number, for the gutters' width
  toolkit::ListState list_;
  std::optional<LinePick> selection_;
  std::optional<Drag> drag_;
  FileHeaderRenderer file_header_;
  AnchorRowRenderer anchor_row_;
  LinePickHandler on_line_pick_;
  LineHighlighter highlighter_;
};

}  // namespace widgets

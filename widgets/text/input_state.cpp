#include "widgets/text/input_state.h"

#include <algorithm>
#include <cmath>

#include "toolkit/app/app.h"
#include "toolkit/text/text_system.h"
#include "widgets/text/text_units.h"

namespace widgets {
namespace {

constexpr std::string_view BULLET = "\u2022";
constexpr float CARET_WIDTH = 2;

}  // namespace

InputOptions InputOptions::single_line(std::string placeholder) {
  InputOptions options;
  options.placeholder = std::move(placeholder);
  return options;
}

InputOptions InputOptions::text_area(std::size_t min_rows, std::size_t max_rows,
                                     std::string placeholder) {
  InputOptions options;
  options.kind = InputKind::TextArea;
  options.min_rows = std::max<std::size_t>(min_rows, 1);
  options.max_rows = std::max(max_rows, options.min_rows);
  options.placeholder = std::move(placeholder);
  return options;
}

InputState::InputState(InputOptions options, std::string_view text)
    : options_(std::move(options)), focus_(toolkit::Window::focus_handle()) {
  if (options_.kind == InputKind::SingleLine) options_.min_rows = options_.max_rows = 1;
  std::string initial = accepted(text);
  apply(0, 0, initial);
  anchor_ = head_ = buffer_.size();
}

void InputState::set_placeholder(std::string placeholder, Cx& cx) {
  options_.placeholder = std::move(placeholder);
  cx.notify();
}

void InputState::set_masked(bool masked, Cx& cx) {
  options_.masked = masked;
  cx.notify();
}

void InputState::set_read_only(bool read_only, Cx& cx) {
  if (read_only) end_composition(cx);
  options_.read_only = read_only;
  cx.notify();
}

void InputState::set_rows(std::size_t min_rows, std::size_t max_rows, Cx& cx) {
  if (is_single_line()) return;
  options_.min_rows = std::max<std::size_t>(min_rows, 1);
  options_.max_rows = std::max(max_rows, options_.min_rows);
  cx.notify();
}

InputSnapshot InputState::snapshot() const {
  return InputSnapshot{version_, text(), selection()};
}

toolkit::TextRange InputState::selection() const {
  return {std::min(anchor_, head_), std::max(anchor_, head_)};
}

std::string InputState::accepted(std::string_view text) const {
  std::string valid = sanitize_utf8(text);
  if (!is_single_line()) return valid;
  // One line: each line break (CRLF, LF or CR) becomes one space.
  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size(); ++i) {
    char c = valid[i];
    if (c == '\r' && i + 1 < valid.size() && valid[i + 1] == '\n') continue;
    out.push_back(c == '\n' || c == '\r' ? ' ' : c);
  }
  return out;
}

std::size_t InputState::clamp_offset(std::size_t offset) const {
  const std::string& t = text();
  offset = std::min(offset, t.size());
  while (offset > 0 && offset < t.size() &&
         (static_cast<unsigned char>(t[offset]) & 0xC0) == 0x80) {
    --offset;
  }
  return offset;
}

// Editing ---------------------------------------------------------------------------

input::TextChange InputState::apply(std::size_t start, std::size_t end, std::string_view text) {
  buffer_.replace(start, end, text);
  // Line starts inside the replaced bytes go, later ones shift, new ones come in.
  auto first = std::upper_bound(line_starts_.begin(), line_starts_.end(), start);
  auto last = std::upper_bound(first, line_starts_.end(), end);
  const std::ptrdiff_t delta =
      static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(end - start);
  for (auto it = last; it != line_starts_.end(); ++it) {
    *it = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*it) + delta);
  }
  std::vector<std::size_t> added;
  for (auto nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', nl + 1)) {
    added.push_back(start + nl + 1);
  }
  auto at = line_starts_.erase(first, last);
  line_starts_.insert(at, added.begin(), added.end());
  top_line_ = std::min(top_line_, line_starts_.size() - 1);
  return {start, end, start + text.size()};
}

std::pair<std::size_t, std::size_t> InputState::line_range(std::size_t row) const {
  row = std::min(row, line_starts_.size() - 1);
  std::size_t start = line_starts_[row];
  std::size_t end = row + 1 < line_starts_.size() ? line_starts_[row + 1] - 1 : buffer_.size();
  const std::string& t = text();
  if (end > start && t[end - 1] == '\r') --end;
  return {start, end};
}

bool InputState::take_caret_moved() {
  bool moved = revealed_head_ != head_ || revealed_version_ != version_;
  revealed_head_ = head_;
  revealed_version_ = version_;
  return moved;
}

void InputState::announce(std::vector<input::TextChange> changes, Cx& cx) {
  ++version_;
  cx.emit(input::Event(input::Changed{version_, std::move(changes)}));
  cx.notify();
}

void InputState::edit(toolkit::TextRange range, std::string_view text, EditKind kind, Cx& cx) {
  std::string inserted = accepted(text);
  range = {clamp_offset(range.start), clamp_offset(range.end)};
  if (range.empty() && inserted.empty()) return;
  toolkit::TextRange before = selection();
  std::string removed = buffer_.slice(range.start, range.end);
  auto change = apply(range.start, range.end, inserted);
  anchor_ = head_ = range.start + inserted.size();
  history_.record({range.start, std::move(removed), std::move(inserted)}, kind, before,
                  selection());
  announce({change}, cx);
}

void InputState::set_text(std::string_view text, Cx& cx) {
  if (marked_) {
    marked_.reset();
    composition_.reset();
  }
  if (text == this->text()) {
    anchor_ = head_ = buffer_.size();
    cx.notify();
    return;
  }
  history_.break_group();
  edit({0, buffer_.size()}, text, EditKind::Other, cx);
  history_.break_group();
}

void InputState::insert_at_cursor(std::string_view text, Cx& cx) {
  history_.break_group();
  edit(selection(), text, EditKind::Other, cx);
  cx.notify();
}

void InputState::replace_text_keep_cursor(std::string_view text, Cx& cx) {
  TextPosition at = cursor_position();
  end_composition(cx);
  set_text(text, cx);
  place_caret(at, cx);
}

kestrov_kernel::Result<void, WidgetError> InputState::replace_text_keep_cursor(
    std::string_view text, std::uint64_t based_on, Cx& cx) {
  if (based_on != version_) return std::unexpected(WidgetError::stale_edit());
  replace_text_keep_cursor(text, cx);
  return {};
}

kestrov_kernel::Result<void, WidgetError> InputState::apply_edits(
    std::vector<TextReplacement> edits, std::uint64_t based_on, Cx& cx) {
  if (based_on != version_) return std::unexpected(WidgetError::stale_edit());
  if (options_.read_only) return std::unexpected(WidgetError::read_only());
  std::stable_sort(edits.begin(), edits.end(), [](const auto& a, const auto& b) {
    return std::pair(a.range.start, a.range.end) < std::pair(b.range.start, b.range.end);
  });
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const toolkit::TextRange& range = edits[i].range;
    bool inside = range.start <= range.end && range.end <= buffer_.size() &&
                  clamp_offset(range.start) == range.start && clamp_offset(range.end) == range.end;
    if (!inside || (i > 0 && range.start < edits[i - 1].range.end)) {
      return std::unexpected(WidgetError::overlapping_edits());
    }
  }
  end_composition(cx);
  history_.break_group();
  EditHistory::Group group;
  group.selection_before = selection();
  // A place after an edit moves with the text; one inside it goes to the edit's end.
  auto follow = [](std::size_t at, const input::TextChange& c) {
    if (at >= c.old_end) return at - c.old_end + c.new_end;
    return at > c.start ? c.new_end : at;
  };
  std::vector<input::TextChange> changes;
  // Back to front: the offsets of the edits not yet applied stay valid.
  for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
    std::string inserted = accepted(it->text);
    if (it->range.empty() && inserted.empty()) continue;
    std::string removed = buffer_.slice(it->range.start, it->range.end);
    input::TextChange change = apply(it->range.start, it->range.end, inserted);
    anchor_ = follow(anchor_, change);
    head_ = follow(head_, change);
    changes.push_back(change);
    // In the order applied, as undo and redo replay a group.
    group.edits.push_back({it->range.start, std::move(removed), std::move(inserted)});
  }
  if (changes.empty()) return {};
  group.selection_after = selection();
  history_.record_group(std::move(group));
  announce(std::move(changes), cx);
  return {};
}

void InputState::place_caret(TextPosition position, Cx& cx) {
  history_.break_group();
  anchor_ = head_ = offset_of(position);
  cx.notify();
}

void InputState::select(toolkit::TextRange range, Cx& cx) {
  history_.break_group();
  anchor_ = clamp_offset(range.start);
  head_ = clamp_offset(range.end);
  cx.notify();
}

void InputState::select_all(Cx& cx) {
  select({0, buffer_.size()}, cx);
}

void InputState::finish_composition(std::string_view committed) {
  if (!composition_) return;
  Composition done = std::move(*composition_);
  composition_.reset();
  if (done.removed.empty() && committed.empty()) return;
  history_.record({done.start, std::move(done.removed), std::string(committed)}, EditKind::Typing,
                  done.selection_before, selection());
}

void InputState::end_composition(Cx& cx) {
  if (!marked_) return;
  toolkit::TextRange marked = *marked_;
  marked_.reset();
  anchor_ = head_ = marked.end;
  finish_composition(buffer_.slice(marked.start, marked.end));
  cx.notify();
}

void InputState::focus(toolkit::Window& window, Cx& cx) {
  window.focus(focus_);
  restart_blink(window, cx);
}

void InputState::restart_blink(toolkit::Window& window, Cx& cx) {
  blink_.restart(window, focus_, cx.app());
  cx.notify();
}

void InputState::type_text(std::string_view text, toolkit::Window& window, Cx& cx) {
  if (options_.read_only) return;
  if (marked_) {
    toolkit::TextRange marked = *marked_;
    std::string committed = accepted(text);
    auto change = apply(marked.start, marked.end, committed);
    marked_.reset();
    anchor_ = head_ = marked.start + committed.size();
    finish_composition(committed);
    announce({change}, cx);
  } else {
    edit(selection(), text, EditKind::Typing, cx);
  }
  restart_blink(window, cx);
}

void InputState::set_marked_text(std::string_view marked, std::size_t cursor,
                                 toolkit::Window& window, Cx& cx) {
  if (options_.read_only) return;
  toolkit::TextRange range = marked_.value_or(selection());
  if (!composition_) {
    history_.break_group();
    composition_ = Composition{range.start, buffer_.slice(range.start, range.end), selection()};
  }
  std::string text = accepted(marked);
  auto change = apply(range.start, range.end, text);
  if (text.empty()) {
    marked_.reset();
    anchor_ = head_ = range.start;
    finish_composition({});
  } else {
    marked_ = toolkit::TextRange{range.start, range.start + text.size()};
    anchor_ = head_ = clamp_offset(range.start + std::min(cursor, text.size()));
  }
  announce({change}, cx);
  restart_blink(window, cx);
}

bool InputState::undo(Cx& cx) {
  if (options_.read_only) return false;
  end_composition(cx);
  auto group = history_.undo();
  if (!group) return false;
  std::vector<input::TextChange> changes;
  for (auto it = group->edits.rbegin(); it != group->edits.rend(); ++it) {
    changes.push_back(apply(it->start, it->start + it->inserted.size(), it->removed));
  }
  anchor_ = group->selection_before.start;
  head_ = group->selection_before.end;
  announce(std::move(changes), cx);
  return true;
}

bool InputState::redo(Cx& cx) {
  if (options_.read_only) return false;
  end_composition(cx);
  auto group = history_.redo();
  if (!group) return false;
  std::vector<input::TextChange> changes;
  for (const TextEditRecord& edit : group->edits) {
    changes.push_back(apply(edit.start, edit.start + edit.removed.size(), edit.inserted));
  }
  anchor_ = group->selection_after.start;
  head_ = group->selection_after.end;
  announce(std::move(changes), cx);
  return true;
}

std::optional<std::string> InputState::copy_text() const {
  toolkit::TextRange range = selection();
  if (options_.masked || range.empty()) return std::nullopt;
  return buffer_.slice(range.start, range.end);
}

std::optional<std::string> InputState::cut(Cx& cx) {
  if (options_.read_only) return std::nullopt;
  auto copied = copy_text();
  if (!copied) return std::nullopt;
  history_.break_group();
  edit(selection(), {}, EditKind::Other, cx);
  return copied;
}

void InputState::paste(std::string_view text, Cx& cx) {
  if (options_.read_only) return;
  end_composition(cx);
  insert_at_cursor(text, cx);
}

// Caret moves -----------------------------------------------------------------------

void InputState::move_to(std::size_t offset, bool extend, Cx& cx) {
  history_.break_group();
  head_ = clamp_offset(offset);
  if (!extend) anchor_ = head_;
  cx.notify();
}

void InputState::delete_to(std::size_t offset, Cx& cx) {
  toolkit::TextRange range = selection();
  if (range.empty()) range = {std::min(head_, offset), std::max(head_, offset)};
  if (range.empty()) return;
  edit(range, {}, selection().empty() ? EditKind::Deleting : EditKind::Other, cx);
}

std::size_t InputState::row_of(std::size_t offset) const {
  offset = std::min(offset, buffer_.size());
  return static_cast<std::size_t>(
      std::upper_bound(line_starts_.begin(), line_starts_.end(), offset) - line_starts_.begin() -
      1);
}

TextPosition InputState::position_of(std::size_t offset) const {
  std::string_view t = text();
  offset = std::min(offset, t.size());
  std::size_t row = row_of(offset);
  std::size_t start = line_starts_[row];
  return {static_cast<std::uint32_t>(row),
          static_cast<std::uint32_t>(count_chars(t.substr(start, offset - start)))};
}

std::size_t InputState::offset_of(TextPosition position) const {
  if (position.row >= line_starts_.size()) return buffer_.size();
  auto [start, end] = line_range(position.row);
  return start +
         offset_of_char(std::string_view(text()).substr(start, end - start), position.column);
}

std::size_t InputState::line_move(std::size_t from, int rows) {
  TextPosition at = position_of(from);
  if (goal_column_ && goal_column_->first == from) at.column = goal_column_->second;
  std::size_t to;
  if (rows < 0 && at.row == 0) {
    to = 0;
  } else if (rows > 0 && at.row + 1 >= line_count()) {
    to = buffer_.size();
  } else {
    at.row = static_cast<std::uint32_t>(static_cast<int>(at.row) + rows);
    to = offset_of(at);
  }
  goal_column_ = std::pair{to, at.column};
  return to;
}

std::optional<std::size_t> InputState::row_move(std::size_t from, int rows) {
  if (!layout_ || !layout_->layout || options_.masked) return std::nullopt;
  const auto& lines = layout_->layout->lines;
  if (lines.empty() || from < lines.front().start || from > lines.back().end) return std::nullopt;
  std::size_t row = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].start <= from) row = i;
  }
  auto target = static_cast<std::ptrdiff_t>(row) + rows;
  if (target < 0 || target >= static_cast<std::ptrdiff_t>(lines.size())) return std::nullopt;
  const toolkit::TextLine& here = lines[row];
  const toolkit::TextLine& there = lines[static_cast<std::size_t>(target)];
  float x = goal_x_ && goal_x_->first == from ? goal_x_->second
                                              : here.shaped.x_for_index(from - here.start);
  std::size_t to = std::min(there.start + there.shaped.index_for_x(x), there.end);
  goal_x_ = std::pair{to, x};
  return to;
}

bool InputState::handle_key(const toolkit::Keystroke& keystroke, toolkit::Window& window, Cx& cx) {
  const toolkit::Modifiers& m = keystroke.modifiers;
  if (m.platform || m.function || m.alt) return false;
  const std::string& key = keystroke.key;
  const std::string& t = text();
  const bool word = m.control;
  const bool extend = m.shift;
  const toolkit::TextRange range = selection();
  // A masked text is one word: word moves must not tell where its spaces are.
  auto word_left = [&](std::size_t at) { return options_.masked ? 0 : previous_word_start(t, at); };
  auto word_right = [&](std::size_t at) {
    return options_.masked ? t.size() : next_word_end(t, at);
  };

  const bool edits = key == "backspace" || key == "delete" ||
                     (key == "enter" && !is_single_line() && !m.control &&
                      !(options_.submit_on_enter && !m.shift));
  if (options_.read_only && edits) return true;

  if (key == "enter") {
    if (marked_) end_composition(cx);
    bool submits = is_single_line() || m.control || (options_.submit_on_enter && !m.shift);
    if (submits) {
      history_.break_group();
      cx.emit(input::Event(input::Enter{m.control, m.shift}));
      return true;
    }
    edit(range, "\n", EditKind::Other, cx);
    history_.break_group();
  } else if (key == "left") {
    if (!range.empty() && !extend && !word) {
      move_to(range.start, false, cx);
    } else {
      move_to(word ? word_left(head_) : previous_grapheme(t, head_), extend, cx);
    }
  } else if (key == "right") {
    if (!range.empty() && !extend && !word) {
      move_to(range.end, false, cx);
    } else {
      move_to(word ? word_right(head_) : next_grapheme(t, head_), extend, cx);
    }
  } else if (key == "home") {
    move_to(word || is_single_line() ? 0 : line_at(t, head_).first, extend, cx);
  } else if (key == "end") {
    move_to(word || is_single_line() ? t.size() : line_at(t, head_).second, extend, cx);
  } else if (key == "up" || key == "down") {
    int rows = key == "up" ? -1 : 1;
    if (is_single_line()) {
      move_to(rows < 0 ? 0 : t.size(), extend, cx);
    } else {
      auto to = row_move(head_, rows);
      move_to(to ? *to : line_move(head_, rows), extend, cx);
    }
  } else if (key == "backspace") {
    delete_to(word ? word_left(head_) : previous_grapheme(t, head_), cx);
  } else if (key == "delete") {
    delete_to(word ? word_right(head_) : next_grapheme(t, head_), cx);
  } else {
    return false;
  }
  restart_blink(window, cx);
  return true;
}

void InputState::mouse_down(std::size_t offset, int click_count, bool shift, Cx& cx) {
  end_composition(cx);
  history_.break_group();
  offset = clamp_offset(offset);
  const std::string& t = text();
  drag_clicks_ = click_count;
  drag_unit_.reset();
  dragging_ = true;
  if (click_count <= 1) {
    head_ = offset;
    if (!shift) anchor_ = offset;
  } else {
    std::pair<std::size_t, std::size_t> unit;
    if (click_count == 2 && !options_.masked) {
      unit = word_at(t, offset);
    } else if (click_count >= 3 && !is_single_line()) {
      unit = line_at(t, offset);
    } else {
      unit = {0, t.size()};
    }
    drag_unit_ = toolkit::TextRange{unit.first, unit.second};
    anchor_ = unit.first;
    head_ = unit.second;
  }
  cx.notify();
}

void InputState::mouse_drag(std::size_t offset, Cx& cx) {
  offset = clamp_offset(offset);
  if (!drag_unit_) {
    head_ = offset;
  } else {
    const std::string& t = text();
    auto unit = drag_clicks_ == 2 && !options_.masked ? word_at(t, offset)
                : drag_clicks_ >= 3 && !is_single_line()
                    ? line_at(t, offset)
                    : std::pair<std::size_t, std::size_t>{0, t.size()};
    if (offset < drag_unit_->start) {
      anchor_ = drag_unit_->end;
      head_ = unit.first;
    } else {
      anchor_ = drag_unit_->start;
      head_ = std::max(unit.second, drag_unit_->end);
    }
  }
  cx.notify();
}

void InputState::focused(Cx& cx) {
  cx.emit(input::Event(input::Focus{}));
  cx.notify();
}

void InputState::blurred(Cx& cx) {
  end_composition(cx);
  history_.break_group();
  cx.emit(input::Event(input::Blur{}));
  cx.notify();
}

// Look ------------------------------------------------------------------------------

std::string InputState::display_text() const {
  if (!options_.masked) return text();
  std::string out;
  std::size_t chars = count_chars(text());
  out.reserve(chars * BULLET.size());
  for (std::size_t i = 0; i < chars; ++i) out.append(BULLET);
  return out;
}

std::size_t InputState::display_offset(std::size_t offset) const {
  if (!options_.masked) return offset;
  return count_chars(std::string_view(text()).substr(0, std::min(offset, buffer_.size()))) *
         BULLET.size();
}

std::size_t InputState::text_offset(std::size_t display_offset) const {
  if (!options_.masked) return clamp_offset(display_offset);
  return offset_of_char(text(), display_offset / BULLET.size());
}

std::optional<std::size_t> InputState::offset_at(toolkit::Point point) const {
  if (!layout_ || !layout_->layout || layout_->layout->lines.empty()) return std::nullopt;
  const auto& lines = layout_->layout->lines;
  float row = std::floor((point.y - layout_->origin.y) / std::max(layout_->line_height, 1.0f));
  std::size_t index = row < 0 ? 0 : std::min(static_cast<std::size_t>(row), lines.size() - 1);
  const toolkit::TextLine& line = lines[index];
  std::size_t at = line.start + line.shaped.index_for_x(point.x - layout_->origin.x);
  return text_offset(std::min(at, line.end));
}

std::optional<toolkit::Bounds> InputState::bounds_of(toolkit::TextRange range) const {
  if (!layout_ || !layout_->layout) return std::nullopt;
  const auto& lines = layout_->layout->lines;
  std::size_t start = display_offset(range.start);
  std::size_t end = display_offset(range.end);
  std::size_t index = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].start <= start) index = i;
  }
  float y = layout_->origin.y + static_cast<float>(index) * layout_->line_height;
  if (lines.empty()) return toolkit::Bounds{layout_->origin, {CARET_WIDTH, layout_->line_height}};
  const toolkit::TextLine& line = lines[index];
  float x = line.shaped.x_for_index(start - line.start);
  float x_end = end <= line.end ? line.shaped.x_for_index(end - line.start) : line.shaped.width;
  float width = range.empty() ? CARET_WIDTH : std::max(x_end - x, CARET_WIDTH);
  return toolkit::Bounds{{layout_->origin.x + x, y}, {width, layout_->line_height}};
}

}  // namespace widgets

#include "widgets/text/edit_history.h"

namespace widgets {
namespace {

// Whether `edit` continues the last edit of `group` as the same kind of run: typing
// right after the text typed last, or deleting next to where the last deletion was.
bool continues(const EditHistory::Group& group, const TextEditRecord& edit, EditKind kind) {
  if (group.kind != kind || kind == EditKind::Other || group.edits.empty()) return false;
  const TextEditRecord& last = group.edits.back();
  if (kind == EditKind::Typing) {
    // A space after a word ends the word's group, so undo takes back a word at a time.
    bool word_ended = !last.inserted.empty() && last.inserted.back() == ' ' &&
                      !edit.inserted.empty() && edit.inserted.front() != ' ';
    return edit.removed.empty() && edit.start == last.start + last.inserted.size() && !word_ended;
  }
  // Backspace deletes before the last deletion, Delete at the same place.
  return edit.inserted.empty() &&
         (edit.start + edit.removed.size() == last.start || edit.start == last.start);
}

}  // namespace

void EditHistory::record(TextEditRecord edit, EditKind kind, toolkit::TextRange selection_before,
                         toolkit::TextRange selection_after) {
  redo_.clear();
  if (open_ && !undo_.empty() && continues(undo_.back(), edit, kind)) {
    undo_.back().edits.push_back(std::move(edit));
    undo_.back().selection_after = selection_after;
    return;
  }
  Group group;
  group.edits.push_back(std::move(edit));
  group.selection_before = selection_before;
  group.selection_after = selection_after;
  group.kind = kind;
  undo_.push_back(std::move(group));
  open_ = kind != EditKind::Other;
}

void EditHistory::record_group(Group group) {
  redo_.clear();
  undo_.push_back(std::move(group));
  open_ = false;
}

std::optional<EditHistory::Group> EditHistory::undo() {
  open_ = false;
  if (undo_.empty()) return std::nullopt;
  Group group = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(group);
  return group;
}

std::optional<EditHistory::Group> EditHistory::redo() {
  open_ = false;
  if (redo_.empty()) return std::nullopt;
  Group group = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(group);
  return group;
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  open_ = false;
}

}  // namespace widgets

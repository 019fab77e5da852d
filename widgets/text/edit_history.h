#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/input/text_input_handler.h"

namespace widgets {

// One replacement of bytes: `removed` stood at `start` and `inserted` took its place.
struct TextEditRecord {
  std::size_t start = 0;
  std::string removed;
  std::string inserted;
};

// What kind of edit a change is: runs of typing, and runs of deleting, each undo as one.
enum class EditKind { Typing, Deleting, Other };

// The undo and redo stacks of an input. Each entry is a group of edits with the
// selection before and after it, so undo puts back the selection the user had.
class EditHistory {
 public:
  struct Group {
    std::vector<TextEditRecord> edits;
    toolkit::TextRange selection_before;
    toolkit::TextRange selection_after;
    EditKind kind = EditKind::Other;
  };

  // Records an edit; a typing (or deleting) edit that continues the group before it joins
  // that group, unless a break came in between. Clears the redo stack.
  void record(TextEditRecord edit, EditKind kind, toolkit::TextRange selection_before,
              toolkit::TextRange selection_after);
  // Records edits made together (several places replaced at once) as one group that
  // nothing joins. Clears the redo stack.
  void record_group(Group group);
  // The next edit starts a new group (the caret moved, the input lost the focus).
  void break_group() { open_ = false; }

  // The group to undo, moved to the redo stack; nothing when there is none.
  std::optional<Group> undo();
  // The group to redo, moved back to the undo stack.
  std::optional<Group> redo();
  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  void clear();

 private:
  std::vector<Group> undo_;
  std::vector<Group> redo_;
  bool open_ = false;
};

}  // namespace widgets

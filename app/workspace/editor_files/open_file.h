#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kernel/async/task.h"
#include "toolkit/app/entity.h"
#include "toolkit/app/subscription.h"

namespace widgets {
class EditorState;
class EditorView;
}  // namespace widgets

namespace kestrov_ide::workspace::editor_files {

// A language server's copy of an open file; the language services implement it.
class EditorDocument {
 public:
  virtual ~EditorDocument() = default;
  // The editor's whole text, sent after a pause in editing.
  virtual void send_text(std::string text) = 0;
  // The file was written to disk.
  virtual void saved() = 0;
};

// The document of an open file while a language server has it open.
struct OpenDocument {
  std::shared_ptr<EditorDocument> document;
  // The pending send of the text; a new change replaces (and so cancels) it.
  kestrov_kernel::Task<void> sync_task;
};

// A file open in a code editor of the window.
struct OpenFile {
  // The path as it was opened: the key by which the file is found again.
  std::filesystem::path path;
  // The path shown in tabs and prompts (relative to the project folder under it).
  std::string title;
  // The content as read when opened or written by the last save.
  std::string saved_text;
  std::optional<OpenDocument> document;
  toolkit::Entity<widgets::EditorState> editor;
  // The file view's view of the editor: its scroll and focus.
  toolkit::Entity<widgets::EditorView> view;
  // Calls the window's change step on every change of the editor's text.
  toolkit::Subscription changes;
  // Larger than the editor edits when it was opened: never saved, no language server.
  bool read_only = false;
  // The editor's text differs from `saved_text`.
  bool dirty = false;
  // The file changed on disk while the editor held unsaved changes; a save clears it.
  bool changed_on_disk = false;
};

}  // namespace kestrov_ide::workspace::editor_files

#include <algorithm>
#include <chrono>
#include <utility>
#include <variant>

#include "app/workspace/editor_files/editor_file_read.h"
#include "app/workspace/editor_files/editor_file_texts.h"
#include "app/workspace/editor_files/editor_paths.h"
#include "app/workspace/save_file.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_actions.h"
#include "kernel/log.h"
#include "kernel/overloaded.h"
#include "toolkit/app/app.h"
#include "widgets/editor/editor_state.h"
#include "widgets/editor/editor_view.h"
#include "widgets/prompt/prompt.h"
#include "widgets/syntax/language.h"

// The files open in the window's code editors: opening, the unsaved mark, saving, closing
// with a save prompt, and taking in changes made on disk.
namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using editor_files::OpenFile;
using namespace std::chrono_literals;

constexpr const char* LOG = "editor_files";

// A burst of typing reaches the language server once, this long after its last key.
constexpr auto EDITOR_SYNC_PAUSE = 150ms;

// Desk pages that a document preview takes the desk back from: today, extensions, remote
// control, settings, scheduled tasks and usage.
constexpr std::uint8_t PAGES_LEFT_FOR_PREVIEW[] = {3, 4, 5, 7, 8, 11};
constexpr std::uint8_t CANVAS_PAGE = 6;

enum CloseAnswer : std::size_t { SAVE = 0, DONT_SAVE = 1 };

// Why the editor does not take a file that was read: none for a text.
std::optional<Notice> refusal_notice(const editor_files::EditorFileRead& read) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const editor_files::EditorText&) -> std::optional<Notice> { return std::nullopt; },
          [](const editor_files::EditorFileTooLarge& large) -> std::optional<Notice> {
            return Notice{1, editor_files::file_too_large(large.size)};
          },
          [](const editor_files::EditorFileBinary&) -> std::optional<Notice> {
            return Notice{0, editor_files::binary_file_refused()};
          },
          [](const editor_files::EditorFileUnreadable& unreadable) -> std::optional<Notice> {
            return Notice{2, editor_files::could_not_open_file(unreadable.text)};
          },
      },
      read);
}

}  // namespace

std::optional<std::size_t> Workspace::find_open_file(const fs::path& path) const {
  for (std::size_t i = 0; i < open_files_.size(); ++i) {
    // Equal texts are equal paths; `==` also matches "a//b" with "a/b".
    if (open_files_[i].path == path) return i;
  }
  return std::nullopt;
}

void Workspace::open_file(const fs::path& path, toolkit::Window& window, Cx& cx) {
  if (auto open = find_open_file(path)) {
    forget_workbench_file(path);
    centre_file_ = *open;
    cx.notify();
    return;
  }
  if (editor_files::preview_kind_for_path(path)) {
    show_in_workbench_preview(path, window, cx);
    return;
  }
  editor_files::EditorFileRead read = editor_files::read_file_for_editor(path);
  if (auto refused = refusal_notice(read)) {
    show_notice(refused->kind, std::move(refused->text), cx);
    return;
  }
  auto& text = std::get<editor_files::EditorText>(read);
  auto editor = widgets::EditorState::create(
      cx.app(), text.content,
      {.language = widgets::syntax::language_for_path(path.string()), .read_only = text.large});
  toolkit::Subscription changes = cx.subscribe(
      editor, [path](Workspace& ws, const toolkit::Entity<widgets::EditorState>&,
                     const widgets::input::Changed&, Cx& cx) { ws.editor_text_changed(path, cx); });
  // A file opens at its first line.
  editor.update(cx, [](widgets::EditorState& state, auto& ecx) { state.place_caret({}, ecx); });
  auto view = cx.app().new_entity(widgets::EditorView(editor));
  open_files_.push_back(OpenFile{
      .path = path,
      .title = editor_files::editor_file_title(path, current_folder_),
      .saved_text = std::move(text.content),
      .document = std::nullopt,
      .editor = std::move(editor),
      .view = std::move(view),
      .changes = std::move(changes),
      .read_only = text.large,
  });
  centre_file_ = open_files_.size() - 1;
  // A language server attaches to the file once the language services start one; until
  // then the editor works on its own.
  cx.notify();
}

void Workspace::open_file_at(const fs::path& path, std::optional<widgets::TextPosition> position,
                             toolkit::Window& window, Cx& cx) {
  open_file(path, window, cx);
  if (!position) return;
  if (auto open = find_open_file(path)) {
    open_files_[*open].editor.update(
        cx, [&](widgets::EditorState& editor, auto& ecx) { editor.place_caret(*position, ecx); });
  }
}

void Workspace::open_start_file(const fs::path& folder, const fs::path& file,
                                toolkit::Window& window, Cx& cx) {
  auto inside = editor_files::resolve_under_folder(folder, file);
  if (!inside) {
    kestrov_kernel::log::info(LOG, "start file {} leaves {}", file.string(), folder.string());
    show_notice(1, editor_files::file_outside_folder(file.string()), cx);
    return;
  }
  open_file(*inside, window, cx);
}

void Workspace::show_in_workbench_preview(const fs::path&, toolkit::Window& window, Cx& cx) {
  const bool page_over_session =
      !centre_file_ &&
      std::ranges::find(PAGES_LEFT_FOR_PREVIEW, desk_page_) != std::end(PAGES_LEFT_FOR_PREVIEW);
  // In Chat AI the workbench would otherwise land beside a panel that hides it.
  const bool chat_with_room = engine_kind_ == kestrov_ide_engine::api::EngineKind::Chat &&
                              (!terminal_shown_ || ui_state_.terminal_dock == "bottom") &&
                              (!preview_docked_ || desk_page_ == CANVAS_PAGE);
  if (page_over_session || chat_with_room) {
    centre_file_.reset();
    desk_page_ = 0;
  }
  // The document viewers of the files page come with the workbench's files.
  show_not_available_yet(cx);
  toggle_workbench_tab(frame::WorkbenchTab::Files, window, cx);
}

void Workspace::editor_text_changed(const fs::path& path, Cx& cx) {
  auto open = find_open_file(path);
  if (!open) return;
  OpenFile& file = open_files_[*open];
  if (file.document) {
    // Replacing the pending send cancels it.
    file.document->sync_task =
        cx.spawn([path](toolkit::WeakEntity<Workspace> self,
                        toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
          co_await acx.timer(EDITOR_SYNC_PAUSE);
          (void)self.update(acx, [&](Workspace& ws, Cx& cx) { ws.on_editor_sync_due(path, cx); });
        });
  }
  const bool dirty = file.editor.read(cx).text(cx.app()) != file.saved_text;
  if (dirty == file.dirty) return;
  file.dirty = dirty;
  cx.notify();
}

void Workspace::on_editor_sync_due(const fs::path& path, Cx& cx) {
  auto open = find_open_file(path);
  if (!open) return;
  OpenFile& file = open_files_[*open];
  if (!file.document) return;
  // This is the pending send running now: let it end on its own instead of cancelling it.
  std::exchange(file.document->sync_task, {}).detach();
  file.document->document->send_text(file.editor.read(cx).text(cx.app()));
}

bool Workspace::save_open_file(std::size_t index, Cx& cx) {
  if (index >= open_files_.size() || open_files_[index].read_only) return false;
  OpenFile& file = open_files_[index];
  std::string text = file.editor.read(cx).text(cx.app());
  if (auto saved = save_file_atomically(file.path, text); !saved) {
    show_notice(2, editor_files::could_not_save(saved.error().text), cx);
    return false;
  }
  file.saved_text = std::move(text);
  file.dirty = false;
  file.changed_on_disk = false;
  if (file.document) file.document->document->saved();
  refresh_git_state(cx);
  reload_file_tree(cx);
  cx.notify();
  return true;
}

void Workspace::close_editor_tab(std::size_t index, toolkit::Window& window, Cx& cx) {
  if (index >= open_files_.size()) return;
  const OpenFile& file = open_files_[index];
  if (!file.dirty) {
    remove_open_file(index, cx);
    return;
  }
  auto answer = widgets::prompt(
      window, {widgets::PromptLevel::Warning, editor_files::save_changes_question(file.title),
               std::nullopt, editor_files::save_changes_answers()});
  if (!answer) {
    // Another question is open; the file stays as it is.
    show_notice(1, answer.error().text, cx);
    return;
  }
  // Not kept: the answer finds the file again by its path, whatever happened meanwhile.
  cx.spawn([answer = *answer, path = file.path](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      const std::optional<std::size_t> chosen = co_await answer.wait();
      if (!chosen) co_return;
      (void)self.update(acx,
                        [&](Workspace& ws, Cx& cx) { ws.on_close_tab_answer(path, *chosen, cx); });
    }).detach();
  cx.notify();
}

void Workspace::on_close_tab_answer(const fs::path& path, std::size_t answer, Cx& cx) {
  auto open = find_open_file(path);
  if (!open) return;
  if (answer == DONT_SAVE || (answer == SAVE && save_open_file(*open, cx)))
    remove_open_file(*open, cx);
}

void Workspace::remove_open_file(std::size_t index, Cx& cx) {
  if (index >= open_files_.size()) return;
  // Released at the end, with its editor, document and pending send.
  OpenFile removed = std::move(open_files_[index]);
  open_files_.erase(open_files_.begin() + static_cast<std::ptrdiff_t>(index));
  forget_workbench_file(removed.path);
  if (centre_file_ == index) {
    // The next centre file is one the workbench's files page still shows: the first at or
    // after the removed place, else the last before it.
    const auto shown = [&](std::size_t i) {
      return std::ranges::find(workbench_files_, open_files_[i].path) != workbench_files_.end();
    };
    centre_file_.reset();
    for (std::size_t i = index; i < open_files_.size() && !centre_file_; ++i)
      if (shown(i)) centre_file_ = i;
    for (std::size_t i = index; i > 0 && !centre_file_; --i)
      if (shown(i - 1)) centre_file_ = i - 1;
  } else if (centre_file_ && *centre_file_ > index) {
    --*centre_file_;
  }
  cx.notify();
}

void Workspace::reload_open_files(Cx& cx) {
  if (open_files_.empty()) return;
  cx.spawn([](toolkit::WeakEntity<Workspace> self,
              toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      (void)self.update(acx, [](Workspace& ws, Cx& cx) { ws.reload_open_files_now(cx); });
      co_return;
    }).detach();
}

void Workspace::reload_open_files_now(Cx& cx) {
  bool changed = false;
  for (OpenFile& file : open_files_) {
    editor_files::EditorFileRead read = editor_files::read_file_for_editor(file.path);
    // A file that vanished, became binary or grew too large stays as the editor has it.
    auto* text = std::get_if<editor_files::EditorText>(&read);
    if (!text || text->content == file.saved_text) continue;
    changed = true;
    if (file.dirty) {
      // The user's unsaved text is never replaced.
      file.changed_on_disk = true;
      continue;
    }
    file.saved_text = std::move(text->content);
    file.editor.update(cx, [&](widgets::EditorState& editor, auto& ecx) {
      editor.set_text(file.saved_text, ecx);
    });
  }
  if (changed) cx.notify();
}

void Workspace::forget_workbench_file(const fs::path& path) {
  std::erase(workbench_files_, path);
}

std::vector<OpenFileText> Workspace::open_file_texts(const toolkit::App& app) const {
  std::vector<OpenFileText> texts;
  texts.reserve(open_files_.size());
  for (const OpenFile& file : open_files_)
    texts.push_back({file.path, file.editor.read(app).text(app)});
  return texts;
}

template <>
void Workspace::on_root_action(const SaveFile&, toolkit::Window&, Cx& cx) {
  if (centre_file_) (void)save_open_file(*centre_file_, cx);
}

}  // namespace kestrov_ide::workspace

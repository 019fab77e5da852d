#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/actions/actions.h"
#include "app/workspace/editor_files/editor_file_texts.h"
#include "app/workspace/testing_workspace.h"
#include "app/workspace/workspace_actions.h"
#include "kernel/bilingual.h"
#include "widgets/editor/editor_state.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a language server's copy of a file was told.
struct EditorFilesRecordingDocument : editor_files::EditorDocument {
  std::vector<std::string> sent;
  int saves = 0;
  void send_text(std::string text) override { sent.push_back(std::move(text)); }
  void saved() override { ++saves; }
};

// The main window on the folder "project", texts in English.
class EditorFilesTest : public testing::ProjectWorkspaceTest {
 protected:
  EditorFilesTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {}
  ~EditorFilesTest() override { kestrov_kernel::UI_ENGLISH = english_; }
  void SetUp() override { open_window(start_in(project())); }

  fs::path write(const std::string& name, const std::string& content) {
    const fs::path path = project() / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void open(const fs::path& path) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.open_file(path, window, cx);
      return 0;
    });
    app_.run_until_parked();
  }
  std::size_t open_count() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.open_files_.size(); });
  }
  std::optional<std::size_t> centre() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.centre_file_; });
  }
  std::optional<Notice> notice() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  }
  void clear_notice() {
    with([](Workspace& ws, Workspace::Cx&) { return ws.notice_.reset(), 0; });
  }
  // Runs `f(file, cx)` on open file `index`.
  template <class F>
  auto on_file(std::size_t index, F f) {
    return with([&](Workspace& ws, Workspace::Cx& cx) { return f(ws.open_files_.at(index), cx); });
  }
  std::string editor_text(std::size_t index) {
    return on_file(index, [](editor_files::OpenFile& file, Workspace::Cx& cx) {
      return file.editor.read(cx).text(cx.app());
    });
  }
  bool dirty(std::size_t index) {
    return on_file(index, [](editor_files::OpenFile& file, Workspace::Cx&) { return file.dirty; });
  }
  // Types `text` at the end of the file's text.
  void type(std::size_t index, std::string_view text) {
    on_file(index, [&](editor_files::OpenFile& file, Workspace::Cx& cx) {
      file.editor.read(cx).input().update(cx, [&](widgets::InputState& input, auto& icx) {
        const std::size_t end = input.text().size();
        input.select({end, end}, icx);
        input.insert_at_cursor(text, icx);
      });
      return 0;
    });
    app_.run_until_parked();
  }
  void undo(std::size_t index) {
    on_file(index, [&](editor_files::OpenFile& file, Workspace::Cx& cx) {
      return file.editor.read(cx).input().update(
          cx, [&](widgets::InputState& input, auto& icx) { return input.undo(icx); });
    });
    app_.run_until_parked();
  }
  std::shared_ptr<EditorFilesRecordingDocument> attach_document(std::size_t index) {
    auto document = std::make_shared<EditorFilesRecordingDocument>();
    on_file(index, [&](editor_files::OpenFile& file, Workspace::Cx&) {
      file.document = editor_files::OpenDocument{document, {}};
      return 0;
    });
    return document;
  }
  bool save(std::size_t index) {
    return with([&](Workspace& ws, Workspace::Cx& cx) { return ws.save_open_file(index, cx); });
  }
  void close_tab(std::size_t index) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.close_editor_tab(index, window, cx);
      return 0;
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
  void reload() {
    with([](Workspace& ws, Workspace::Cx& cx) { return ws.reload_open_files(cx), 0; });
    app_.run_until_parked();
  }

 private:
  bool english_;
};

TEST_F(EditorFilesTest, RefusedFilesOpenNothingAndSayWhy) {
  const fs::path huge = write("huge.log", "");
  fs::resize_file(huge, 41'943'039);
  const fs::path just_over = write("over.log", "");
  fs::resize_file(just_over, 20'971'521);
  const fs::path binary = write("tool.bin", std::string("ELF\0\1", 5));
  fs::create_directories(project() / "folder");
  struct Case {
    fs::path path;
    std::uint8_t kind;
    std::string text;
  } cases[] = {
      {huge, 1, "A 39 MB file is too large for the editor."},
      {just_over, 1, "A 20 MB file is too large for the editor."},
      {binary, 0, "A binary file: the editor does not open it."},
      {project() / "missing.txt", 2, "Could not open the file: "},
      {project() / "folder", 2, "Could not open the file: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    clear_notice();
    open(c.path);
    EXPECT_EQ(open_count(), 0u);
    EXPECT_EQ(centre(), std::nullopt);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->kind, c.kind);
    EXPECT_TRUE(notice()->text.starts_with(c.text)) << notice()->text;
  }
}

TEST_F(EditorFilesTest, RefusalsSpeakVietnameseToo) {
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(editor_files::file_too_large(41'943'039), "File 39 MB, quá lớn để mở trong editor.");
  EXPECT_EQ(editor_files::binary_file_refused(), "File nhị phân, không mở trong editor.");
  EXPECT_EQ(editor_files::could_not_save("x"), "Chưa lưu được: x");
  EXPECT_EQ(editor_files::save_changes_answers(),
            (std::vector<std::string>{"Lưu", "Không lưu", "Hủy"}));
}

TEST_F(EditorFilesTest, AnOpenFileIsActivatedAgainNotOpenedTwice) {
  const fs::path a = write("src/a.rs", "fn a() {}\n");
  const fs::path b = write("b.txt", "b");
  open(a);
  open(b);
  ASSERT_EQ(open_count(), 2u);
  EXPECT_EQ(centre(), 1u);
  on_file(0, [&](editor_files::OpenFile& file, Workspace::Cx&) {
    EXPECT_EQ(file.title, "src/a.rs");
    EXPECT_EQ(file.saved_text, "fn a() {}\n");
    EXPECT_FALSE(file.read_only);
    EXPECT_FALSE(file.dirty);
    return 0;
  });
  // The same components, written differently.
  open(fs::path(project().string() + "/src//a.rs"));
  EXPECT_EQ(open_count(), 2u);
  EXPECT_EQ(centre(), 0u);
}

TEST_F(EditorFilesTest, AFileOpensAtItsStartOrAtTheAskedPlace) {
  const fs::path file = write("a.txt", "first\nsecond\n");
  struct Case {
    widgets::TextPosition at;
    std::size_t offset;
  } cases[] = {{{.row = 1, .column = 3}, 9}, {{.row = 0, .column = 2}, 2}};
  // Opened without a place, a file shows its start.
  with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.open_file(file, window, cx);
    return 0;
  });
  EXPECT_EQ(
      on_file(0, [](editor_files::OpenFile& open,
                    Workspace::Cx& cx) { return open.editor.read(cx).input_state(cx).cursor(); }),
      0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.open_file_at(file, c.at, window, cx);
      return 0;
    });
    EXPECT_EQ(open_count(), 1u);
    EXPECT_EQ(
        on_file(0, [](editor_files::OpenFile& open,
                      Workspace::Cx& cx) { return open.editor.read(cx).input_state(cx).cursor(); }),
        c.offset);
  }
}

TEST_F(EditorFilesTest, DocumentKindsNeverOpenInAnEditor) {
  for (const char* name : {"photo.PNG", "notes.pdf", "letter.docx", "song.opus"}) {
    SCOPED_TRACE(name);
    open(write(name, "data"));
    EXPECT_EQ(open_count(), 0u);
  }
  // A hidden file named ".png" is a text.
  open(write(".png", "hidden"));
  EXPECT_EQ(open_count(), 1u);
}

TEST_F(EditorFilesTest, FilesOverTwoMebibytesAreReadOnlyAndNeverSaved) {
  const std::string content(2'097'153, 'x');
  const fs::path big = write("big.txt", content);
  open(big);
  ASSERT_EQ(open_count(), 1u);
  EXPECT_TRUE(
      on_file(0, [](editor_files::OpenFile& file, Workspace::Cx&) { return file.read_only; }));
  // The editor takes no typing; a save writes nothing and says nothing.
  type(0, "y");
  clear_notice();
  EXPECT_FALSE(save(0));
  EXPECT_EQ(notice(), std::nullopt);
  EXPECT_EQ(fs::file_size(big), content.size());

  open(write("edge.txt", std::string(2'097'152, 'x')));
  EXPECT_FALSE(
      on_file(1, [](editor_files::OpenFile& file, Workspace::Cx&) { return file.read_only; }));
}

TEST_F(EditorFilesTest, TheUnsavedMarkFollowsTheTextBackToTheSavedOne) {
  open(write("a.txt", "hello"));
  type(0, "!");
  EXPECT_EQ(editor_text(0), "hello!");
  EXPECT_TRUE(dirty(0));
  undo(0);
  EXPECT_EQ(editor_text(0), "hello");
  EXPECT_FALSE(dirty(0));
}

TEST_F(EditorFilesTest, ABurstOfTypingReachesTheDocumentOnce150msAfterTheLastKey) {
  open(write("a.rs", ""));
  auto document = attach_document(0);
  for (char c : std::string("0123456789")) {
    type(0, std::string(1, c));
    app_.advance_clock(10ms);
  }
  // The last key came 10 ms ago.
  app_.advance_clock(139ms);
  app_.run_until_parked();
  EXPECT_TRUE(document->sent.empty());
  app_.advance_clock(1ms);
  app_.run_until_parked();
  EXPECT_EQ(document->sent, std::vector<std::string>{"0123456789"});
  on_file(0, [](editor_files::OpenFile& file, Workspace::Cx&) {
    EXPECT_FALSE(file.document->sync_task.valid());
    return 0;
  });
  app_.advance_clock(1s);
  app_.run_until_parked();
  EXPECT_EQ(document->sent.size(), 1u);
}

TEST_F(EditorFilesTest, ASendDueAfterTheFileClosedChangesNothing) {
  open(write("a.rs", ""));
  auto document = attach_document(0);
  type(0, "x");
  with([](Workspace& ws, Workspace::Cx& cx) { return ws.remove_open_file(0, cx), 0; });
  app_.advance_clock(1s);
  app_.run_until_parked();
  EXPECT_TRUE(document->sent.empty());
  EXPECT_EQ(open_count(), 0u);
}

TEST_F(EditorFilesTest, SavingWritesTheTextKeepingTheModeAndTheLink) {
  const fs::path target = write("real/script.sh", "echo a\n");
  fs::permissions(target, fs::perms(0750));
  const fs::path link = project() / "script-link.sh";
  fs::create_symlink("real/script.sh", link);
  open(link);
  auto document = attach_document(0);
  type(0, "# saved\n");
  with([](Workspace& ws, Workspace::Cx&) { return ws.open_files_[0].changed_on_disk = true; });
  ASSERT_TRUE(dirty(0));

  EXPECT_TRUE(save(0));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link).string(), "real/script.sh");
  EXPECT_EQ(read(target), editor_text(0));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, fs::perms(0750));
  EXPECT_EQ(document->saves, 1);
  on_file(0, [&](editor_files::OpenFile& file, Workspace::Cx&) {
    EXPECT_EQ(file.saved_text, read(target));
    EXPECT_FALSE(file.dirty);
    EXPECT_FALSE(file.changed_on_disk);
    return 0;
  });
}

TEST_F(EditorFilesTest, TheSaveKeyWritesTheCentreFileAndNothingWithoutOne) {
  with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.on_root_action(SaveFile{}, window, cx);
    return 0;
  });
  EXPECT_EQ(notice(), std::nullopt);
  const fs::path a = write("a.txt", "a");
  open(a);
  type(0, "b");
  with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.on_root_action(SaveFile{}, window, cx);
    return 0;
  });
  EXPECT_EQ(read(a), editor_text(0));
  EXPECT_FALSE(dirty(0));
}

TEST_F(EditorFilesTest, ClosingAnUnsavedFileDoesWhatTheAnswerSays) {
  constexpr std::size_t DISMISS = 99;
  struct Case {
    const char* what;
    std::size_t answer;
    bool folder_gone;
    bool closed;
    bool written;
  } cases[] = {
      {"save", 0, false, true, true},        {"don't save", 1, false, true, false},
      {"cancel", 2, false, false, false},    {"dismissed", DISMISS, false, false, false},
      {"save fails", 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = write("dir/a.txt", "old");
    open(file);
    ASSERT_EQ(open_count(), 1u);
    type(0, "new ");
    if (c.folder_gone) fs::remove_all(file.parent_path());
    clear_notice();
    close_tab(0);
    ASSERT_TRUE(prompt_open());
    EXPECT_EQ(open_count(), 1u) << "nothing happens before the answer";
    if (c.answer == DISMISS) {
      app_.simulate_keystroke(*handle_, "escape");
      app_.run_until_parked();
      app_.draw_windows();
    } else {
      click_prompt_answer(c.answer);
    }
    EXPECT_FALSE(prompt_open());
    EXPECT_EQ(open_count(), c.closed ? 0u : 1u);
    if (!c.folder_gone) {
      EXPECT_EQ(read(file), c.written ? "oldnew " : "old");
    } else {
      ASSERT_TRUE(notice());
      EXPECT_EQ(notice()->kind, 2);
      EXPECT_TRUE(notice()->text.starts_with("Could not save: ")) << notice()->text;
      EXPECT_TRUE(dirty(0));
    }
    with([](Workspace& ws, Workspace::Cx& cx) { return ws.remove_open_file(0, cx), 0; });
  }
}

TEST_F(EditorFilesTest, AFileWithoutChangesClosesAtOnceAndLateAnswersDoNothing) {
  open(write("clean.txt", "same"));
  close_tab(0);
  EXPECT_FALSE(prompt_open());
  EXPECT_EQ(open_count(), 0u);

  const fs::path file = write("a.txt", "old");
  open(file);
  type(0, "x");
  close_tab(0);
  ASSERT_TRUE(prompt_open());
  // Closed another way while the question is open.
  with([](Workspace& ws, Workspace::Cx& cx) { return ws.remove_open_file(0, cx), 0; });
  open(write("b.txt", "b"));
  click_prompt_answer(0);
  EXPECT_EQ(read(file), "old");
  EXPECT_EQ(open_count(), 1u);
}

TEST_F(EditorFilesTest, RemovingTheCentreFilePicksANeighbourTheFilesPageShows) {
  const std::vector<fs::path> files = {write("a", "a"), write("b", "b"), write("c", "c")};
  struct Case {
    const char* what;
    std::size_t centre;
    std::size_t removed;
    bool in_files_page;
    std::optional<std::size_t> after;
  } cases[] = {
      {"the middle one: the next", 1, 1, true, 1},
      {"the last one: the one before", 2, 2, true, 1},
      {"none shown in the files page", 1, 1, false, std::nullopt},
      {"a file before the centre one", 2, 0, true, 1},
      {"a file after the centre one", 0, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& path : files) open(path);
    with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.centre_file_ = c.centre;
      if (c.in_files_page) ws.workbench_files_ = files;
      ws.remove_open_file(c.removed, cx);
      EXPECT_EQ(ws.centre_file_, c.after);
      EXPECT_EQ(ws.open_files_.size(), 2u);
      while (!ws.open_files_.empty()) ws.remove_open_file(0, cx);
      ws.workbench_files_.clear();
      return 0;
    });
  }
}

TEST_F(EditorFilesTest, AReloadReplacesOnlyEditorsWithoutUnsavedChanges) {
  const fs::path clean = write("clean.txt", "one");
  const fs::path edited = write("edited.txt", "one");
  const fs::path deleted = write("deleted.txt", "one");
  const fs::path turned_binary = write("binary.txt", "one");
  for (const fs::path& path : {clean, edited, deleted, turned_binary}) open(path);
  type(1, "mine ");
  write("clean.txt", "two");
  write("edited.txt", "two");
  fs::remove(deleted);
  write("binary.txt", std::string("t\0o", 3));

  reload();
  EXPECT_EQ(editor_text(0), "two");
  EXPECT_FALSE(dirty(0));
  EXPECT_EQ(editor_text(1), "onemine ");
  EXPECT_TRUE(dirty(1));
  for (std::size_t i : {2u, 3u}) EXPECT_EQ(editor_text(i), "one");
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.open_files_[0].saved_text, "two");
    EXPECT_FALSE(ws.open_files_[0].changed_on_disk);
    EXPECT_EQ(ws.open_files_[1].saved_text, "one");
    EXPECT_TRUE(ws.open_files_[1].changed_on_disk);
    EXPECT_FALSE(ws.open_files_[2].changed_on_disk);
    return 0;
  });
}

// The window opened with a file to show.
class EditorStartFileTest : public testing::ProjectWorkspaceTest {
 protected:
  EditorStartFileTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {}
  ~EditorStartFileTest() override { kestrov_kernel::UI_ENGLISH = english_; }
  std::vector<std::string> opened_with(fs::path file) {
    StartRequest start = start_in(project());
    start.file = std::move(file);
    open_window(std::move(start));
    return with([](Workspace& ws, Workspace::Cx&) {
      std::vector<std::string> paths;
      for (const auto& open : ws.open_files_) paths.push_back(open.path.string());
      return paths;
    });
  }
  bool english_;
};

TEST_F(EditorStartFileTest, AFileInsideTheFolderOpens) {
  std::ofstream(project() / "a.txt") << "a";
  EXPECT_EQ(opened_with("a.txt"), std::vector<std::string>{(project() / "a.txt").string()});
}

TEST_F(EditorStartFileTest, AFileThatLeavesTheFolderIsRefused) {
  std::ofstream(home_.path() / "outside.txt") << "secret";
  EXPECT_TRUE(opened_with("../outside.txt").empty());
  auto shown = with([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, "../outside.txt lies outside the project folder: it was not opened.");
}

}  // namespace
}  // namespace kestrov_ide::workspace

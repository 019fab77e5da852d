#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/workspace/quick_ask_window.h"
#include "app/workspace/testing_workspace.h"
#include "app/workspace/workspace_actions.h"
#include "engine/records/thread_records.h"
#include "kernel/fs.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::tray_test {
namespace {

namespace fs = std::filesystem;
using kestrov_ide_engine::timeline::TimelineItem;

// The main window on a project folder, no core, the tray's channel fed by the test.
class TrayEventsTest : public testing::ProjectWorkspaceTest {
 protected:
  void SetUp() override { open_window(start_in(project())); }

  void send(TrayEvent event) {
    with([&](Workspace& ws, Workspace::Cx&) { return ws.tray_events_.send(std::move(event)); });
    app_.run_until_parked();
  }
  std::size_t window_count() { return app_->windows().size(); }
  std::optional<toolkit::WindowId> quick_ask() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.quick_ask_window_; });
  }
  toolkit::HeadlessWindow& main_platform_window() {
    return static_cast<toolkit::HeadlessWindow&>(*app_->platform_window(*handle_));
  }
  bool main_active() { return main_platform_window().is_active(); }
  void deactivate_main() {
    main_platform_window().simulate_activation(false);
    app_.run_until_parked();
  }
};

TEST_F(TrayEventsTest, QuickAskTogglesAndANewWindowFollowsOneClosedByOtherMeans) {
  send({TrayEvent::ToggleVovozUra{}});
  ASSERT_EQ(window_count(), 2u);
  const auto first = quick_ask();
  ASSERT_TRUE(first.has_value());
  const toolkit::Bounds bounds = app_->platform_window(toolkit::AnyWindowHandle(*first))->bounds();
  EXPECT_EQ(bounds.size, (toolkit::Size{640, 64}));
  EXPECT_FLOAT_EQ(bounds.origin.x, 640);
  EXPECT_FLOAT_EQ(bounds.origin.y, 1080 * 0.28F);

  send({TrayEvent::ToggleVovozUra{}});
  EXPECT_EQ(window_count(), 1u);
  EXPECT_FALSE(quick_ask().has_value());

  send({TrayEvent::ToggleVovozUra{}});
  EXPECT_EQ(window_count(), 2u);
  // Closed by the user: the next toggle opens a new one rather than doing nothing.
  (void)toolkit::AnyWindowHandle(*quick_ask()).update(app_, [](toolkit::Window& w, toolkit::App&) {
    w.remove_window();
  });
  app_.run_until_parked();
  ASSERT_EQ(window_count(), 1u);
  send({TrayEvent::ToggleVovozUra{}});
  EXPECT_EQ(window_count(), 2u);
  EXPECT_TRUE(quick_ask().has_value());
}

TEST_F(TrayEventsTest, AQuickAskWindowThatFailsToOpenIsOnlyLogged) {
  app_.platform().fail_next_window("no display");
  send({TrayEvent::ToggleVovozUra{}});
  EXPECT_EQ(window_count(), 1u);
  EXPECT_FALSE(quick_ask().has_value());
  EXPECT_FALSE(with([](Workspace& ws, Workspace::Cx&) { return ws.notice_.has_value(); }));
}

TEST(QuickAskBounds, CentredAcrossWithTheTopAt28PercentOfTheDisplay) {
  struct Case {
    std::optional<toolkit::Bounds> display;
    toolkit::Point origin;
  };
  for (const Case& c : {
           Case{toolkit::Bounds{{0, 0}, {1920, 1080}}, {640, 302.4F}},
           Case{toolkit::Bounds{{1920, 100}, {1280, 800}}, {2240, 324}},
           Case{std::nullopt, {0, 0}},
       }) {
    const toolkit::Bounds bounds = quick_ask_bounds(c.display);
    EXPECT_EQ(bounds.size, (toolkit::Size{640, 64}));
    EXPECT_FLOAT_EQ(bounds.origin.x, c.origin.x);
    EXPECT_FLOAT_EQ(bounds.origin.y, c.origin.y);
  }
}

TEST_F(TrayEventsTest, EventsBringTheWindowForwardExceptAnEntryPastTheList) {
  with([](Workspace& ws, Workspace::Cx&) {
    ws.tray_entries_ = {"/src/a"};
    return 0;
  });
  deactivate_main();
  send({TrayEvent::OpenEntry{.index = 1}});
  EXPECT_FALSE(main_active());

  for (const TrayEvent& event : {TrayEvent{TrayEvent::Show{}}, TrayEvent{TrayEvent::NewSession{}},
                                 TrayEvent{TrayEvent::OpenEntry{.index = 0}}}) {
    deactivate_main();
    send(event);
    EXPECT_TRUE(main_active()) << event.value.index();
  }
  // Again on the empty new-session tab the first one opened.
  deactivate_main();
  send({TrayEvent::NewSession{}});
  EXPECT_TRUE(main_active());
}

TEST_F(TrayEventsTest, QuitAsksTheAppToQuit) {
  send({TrayEvent::Quit{}});
  EXPECT_TRUE(app_->is_quitting() || app_->has_quit());
}

// Memory export: the files go to a downloads folder of a home of the test's own.
class MemoryExportTest : public testing::ProjectWorkspaceTest {
 protected:
  void SetUp() override {
    fs::create_directories(downloads());
    open_window(start_in(project()));
  }
  fs::path downloads() const { return home_.path() / "user/dl"; }

  memory::MemoryExportRequest request(std::optional<std::string> asked = std::nullopt) {
    return {.info = {.title = "Login", .session_id = "t1", .mode = "Auto"},
            .file_name = "MEMORY_login.md",
            .asked_folder = std::move(asked),
            .project_folder = project()};
  }
  static kestrov_ide_engine::records::LoadedThread thread_of(std::vector<TimelineItem> items) {
    kestrov_ide_engine::records::LoadedThread thread;
    thread.turns.emplace_back().id = "u1";
    thread.turns.emplace_back().id = "u2";
    for (TimelineItem& item : items) thread.turns.back().items.emplace_back("i", std::move(item));
    return thread;
  }
  void apply(
      std::expected<kestrov_ide_engine::records::LoadedThread, kestrov_ide_engine::api::EngineError>
          loaded,
      memory::MemoryExportRequest req) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.apply_memory_export_result(std::move(loaded), std::move(req), window, cx);
      return 0;
    });
  }
  std::optional<Notice> notice() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  }
  std::optional<std::string> clipboard() { return app_.platform().read_clipboard_text(); }

  kestrov_kernel::ScopedEnv user_{{"HOME", (home_.path() / "user").c_str()},
                                  {"XDG_DOWNLOAD_DIR", (home_.path() / "user/dl").c_str()}};
  kestrov_kernel::ScopedUiLanguage english_{true};
};

TEST_F(MemoryExportTest, ALoadedSessionIsWrittenAndItsPathCopied) {
  apply(thread_of({TimelineItem{TimelineItem::User{.text = "hello"}}}), request(""));
  // An empty folder text: the project folder.
  const fs::path written = project() / "MEMORY_login.md";
  const auto text = kestrov_kernel::read_file(written);
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->starts_with("# Session Memory: Login\n"));
  EXPECT_NE(text->find("### User\n\nhello\n"), std::string::npos);
  EXPECT_EQ(clipboard(), written.string());
  EXPECT_EQ(notice(),
            (Notice{0, "Exported session memory to " + written.string() + " (path copied)."}));
}

TEST_F(MemoryExportTest, WithoutAProjectFolderTheDownloadsFolderTakesIt) {
  auto req = request();
  req.project_folder.reset();
  apply(thread_of({TimelineItem{TimelineItem::Agent{.text = "a"}}}), req);
  EXPECT_TRUE(fs::exists(downloads() / "MEMORY_login.md"));
}

TEST_F(MemoryExportTest, FailuresAndEmptySessionsWriteNothingAndLeaveTheClipboard) {
  app_.platform().write_clipboard_text("before");
  apply(std::unexpected(kestrov_ide_engine::api::EngineError::message("core gone")), request());
  EXPECT_EQ(notice(), (Notice{2, "Failed to export memory file: core gone"}));

  apply(thread_of({}), request());
  EXPECT_EQ(notice(), (Notice{0, "There is nothing in this conversation to export yet."}));
  EXPECT_FALSE(fs::exists(project() / "MEMORY_login.md"));

  // A file stands where the name wants a folder.
  std::ofstream(project() / "docs") << "a file";
  auto blocked = request();
  blocked.file_name = "docs/MEMORY_login.md";
  apply(thread_of({TimelineItem{TimelineItem::User{.text = "q"}}}), blocked);
  const auto failed = notice();
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->kind, 2);
  EXPECT_TRUE(failed->text.starts_with("Failed to export memory file: ")) << failed->text;
  EXPECT_GT(failed->text.size(), std::string_view("Failed to export memory file: ").size());
  EXPECT_EQ(clipboard(), "before");
}

TEST_F(MemoryExportTest, TheMenuActionExportsTheShownSessionOrSaysThereIsNothing) {
  with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.on_root_action(kestrov_menu::ExportSessionMemory{}, window, cx);
    return 0;
  });
  EXPECT_EQ(notice(), (Notice{0, "There is nothing in this conversation to export yet."}));

  with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    SessionState session("thr");
    session.timeline.push({.body = kestrov_ide_engine::conversation::EntryBody(
                               TimelineItem(TimelineItem::User{.text = "from memory"})),
                           .key = "u-1"});
    ws.sessions_.emplace("thr", std::move(session));
    ws.current_session_ = "thr";
    ws.on_root_action(kestrov_menu::ExportSessionMemory{}, window, cx);
    return 0;
  });
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(project())) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].filename().string().starts_with("MEMORY_")) << files[0];
  EXPECT_NE(kestrov_kernel::read_file(files[0])->find("from memory"), std::string::npos);
  EXPECT_EQ(clipboard(), files[0].string());
}

}  // namespace
}  // namespace kestrov_ide::workspace::tray_test

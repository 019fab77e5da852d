#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sessions/session_index.h"
#include "app/workspace/testing_workspace.h"
#include "kernel/bilingual.h"
#include "kernel/json_text.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::session_list_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrov_ide::sessions::SessionSummary;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::records::ThreadSummary;

// A core that lists one session "t1" in any folder and one model.
constexpr const char* SERVE_LISTS =
    R"({"serve": {"answers": {"thread/list": {"data": [{"id": "t1", "name": "First",)"
    R"( "updatedAt": 20}]}, "model/list": {"data": [{"id": "m1", "displayName": "M"}]},)"
    R"( "remoteControl/status/read": {"status": "disabled"},)"
    R"( "account/gatewayOAuth/read": {"required": false}}}})";

std::vector<std::string> ids(const std::vector<SessionSummary>& list) {
  std::vector<std::string> out;
  for (const SessionSummary& session : list) out.push_back(session.id);
  return out;
}

SessionSummary summary(std::string id, std::string title) {
  return SessionSummary{.id = std::move(id), .engine = EngineKind::Core, .title = std::move(title)};
}

class WorkspaceSessionsTest : public testing::WorkspaceTest {
 protected:
  WorkspaceSessionsTest() { fs::create_directories(project()); }

  fs::path project() const { return home_.path() / "project"; }
  fs::path runs() const { return home_.path() / "runs.jsonl"; }

  void open() {
    open_window(start_in(project()));
    if (core_) {
      // The window has seen the core become ready, and has started what that starts.
      ASSERT_TRUE(app_.run_until([&] {
        return *with([](Workspace& ws, Workspace::Cx&) { return ws.core_ready_runs_ == 1; });
      }));
    }
  }

  // The cache key of the project's core sessions.
  std::string cache_key() {
    return *with([](Workspace& ws, Workspace::Cx&) {
      return *sessions::session_cache_key(ws.ui_state_.account, EngineKind::Core, false,
                                          ws.current_folder_text());
    });
  }

  std::vector<std::string> listed() {
    return *with([](Workspace& ws, Workspace::Cx&) { return ids(ws.session_list_); });
  }

  void handle(EngineEvent event) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.handle_engine_event(std::move(event), cx);
      return 0;
    });
  }

  void refresh(bool load_more = false) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.refresh_sessions(load_more, cx);
      return 0;
    });
  }

  // How many times the core's command line ran `sync` with `what`.
  std::size_t sync_runs(std::string_view what) {
    std::ifstream in(runs());
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) {
      auto argv = kestrov_kernel::Json::parse(line).at("argv");
      if (argv.size() > 1 && argv[0] == "sync" && argv[1] == what) ++count;
    }
    return count;
  }

  bool sync_running() {
    return *with([](Workspace& ws, Workspace::Cx&) { return ws.session_sync_.running(); });
  }
};

TEST_F(WorkspaceSessionsTest, AFailingListKeepsTheCachedListAndSaysWhy) {
  kestrov_kernel::ScopedUiLanguage english(true);
  // Without a core the list cannot load; the cached copy is what shows.
  open();
  const std::string key = cache_key();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.session_list_.clear();
    return 0;
  });
  kestrov_ide::sessions::write_sessions_cache(key, std::vector{summary("old", "Old one")});

  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.refresh_sessions(false, cx);
    EXPECT_EQ(ids(ws.session_list_), std::vector<std::string>{"old"});
    EXPECT_TRUE(ws.sessions_loading_);
    return 0;
  });
  ASSERT_TRUE(app_.run_until(
      [&] { return *with([](Workspace& ws, Workspace::Cx&) { return !ws.sessions_loading_; }); }));
  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ids(ws.session_list_), std::vector<std::string>{"old"});
    EXPECT_TRUE(ws.session_list_error_.value_or("").starts_with("Could not list the sessions: "))
        << ws.session_list_error_.value_or("(none)");
    return 0;
  });
  EXPECT_EQ(ids(kestrov_ide::sessions::read_sessions_cache(key)), std::vector<std::string>{"old"})
      << "a failed load leaves the cache alone";
}

TEST_F(WorkspaceSessionsTest, TheReadyCoreListsTheSessionsCachesThemAndLoadsItsModels) {
  make_core({testing::HANDSHAKE, SERVE_LISTS});
  open();
  ASSERT_TRUE(app_.run_until([&] { return listed() == std::vector<std::string>{"t1"}; }));
  ASSERT_TRUE(app_.run_until([&] {
    return *with([](Workspace& ws, Workspace::Cx&) {
      return !ws.sessions_loading_ && ws.model_catalogues_.contains(EngineKind::Core);
    });
  }));
  EXPECT_EQ(ids(kestrov_ide::sessions::read_sessions_cache(cache_key())),
            std::vector<std::string>{"t1"});
  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.core_ready_runs_, 1u);
    EXPECT_EQ(ws.session_title("t1").first, "First");
    EXPECT_EQ(ws.session_kinds_.at("t1"), EngineKind::Core);
    EXPECT_FALSE(ws.session_list_error_);
    return 0;
  });
}

TEST_F(WorkspaceSessionsTest, TheReadyStepsRefreshOnlyTheCoresListAndLoadItsModels) {
  open();
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    const CoreStatus running = CoreStatus::Running{.pid = 7};
    const auto before = ws.model_load_counter_;
    ws.sessions_loading_ = false;
    ws.handle_engine_event(EngineEvent::CoreStatus{running}, cx);
    ws.handle_engine_event(EngineEvent::CoreStatus{running}, cx);
    EXPECT_EQ(ws.model_load_counter_, before + 1);
    EXPECT_TRUE(ws.sessions_loading_);

    // On Chat AI the core's sessions are not listed, but its models still load.
    ws.engine_kind_ = EngineKind::Chat;
    ws.sessions_loading_ = false;
    ws.handle_engine_event(EngineEvent::CoreStatus{CoreStatus::NotRunning{}}, cx);
    ws.handle_engine_event(EngineEvent::CoreStatus{running}, cx);
    EXPECT_EQ(ws.model_load_counter_, before + 2);
    EXPECT_FALSE(ws.sessions_loading_);
    return 0;
  });
}

TEST_F(WorkspaceSessionsTest, TheCoresSyncRunsAtMostOnceEvery30Seconds) {
  make_core({testing::HANDSHAKE, SERVE_LISTS,
             R"({"oneshot": "sync", "stdout_json": [{"id": "s1", "title": " Far  away ",)"
             R"( "device": "laptop"}, {"id": 3}]})"},
            runs());
  open();
  EXPECT_FALSE(sync_running()) << "no sync before the core's account is signed in";
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.gateway_sign_in_ = {sign_in::GatewaySignIn::WithDetails{
        kestrov_ide_engine::records::AccountSummary{.display_name = "Ana", .email = "ana@x"}}};
    return 0;
  });

  refresh();
  EXPECT_TRUE(sync_running());
  app_.advance_clock(2s);  // the first sync lets the start go first
  ASSERT_TRUE(app_.run_until([&] { return !sync_running(); }));
  EXPECT_EQ(sync_runs("sessions"), 1u);
  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.synced_sessions_, (std::vector<sessions::SyncedSession>{
                                       {.id = "s1", .title = "Far away", .device = "laptop"}}));
    return 0;
  });

  refresh();
  EXPECT_FALSE(sync_running()) << "a second refresh at once";
  app_.advance_clock(29s);
  refresh();
  EXPECT_FALSE(sync_running()) << "29 s after the last sync";
  app_.advance_clock(1s);
  refresh();
  EXPECT_TRUE(sync_running()) << "30 s after the last sync";
  ASSERT_TRUE(app_.run_until([&] { return !sync_running(); }));
  EXPECT_EQ(sync_runs("sessions"), 2u);
}

TEST_F(WorkspaceSessionsTest, ASyncThatPrintsNoJsonEmptiesTheSyncedListQuietly) {
  make_core({testing::HANDSHAKE, SERVE_LISTS, R"({"oneshot": "sync", "stdout": "{\"id\": "})"},
            runs());
  open();
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.gateway_sign_in_ = {sign_in::GatewaySignIn::WithDetails{
        kestrov_ide_engine::records::AccountSummary{.display_name = "Ana", .email = "ana@x"}}};
    ws.synced_sessions_ = {{.id = "stale"}};
    ws.notice_.reset();
    ws.refresh_sessions(false, cx);
    return 0;
  });
  app_.advance_clock(2s);
  ASSERT_TRUE(app_.run_until([&] { return !sync_running(); }));
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    EXPECT_TRUE(ws.synced_sessions_.empty());
    EXPECT_FALSE(ws.notice_);
    // A failed sync also waits out the spacing.
    ws.refresh_sessions(false, cx);
    EXPECT_FALSE(ws.session_sync_.running());
    return 0;
  });
}

TEST_F(WorkspaceSessionsTest, ANextPageRefreshReadsNoCacheAndStartsNoSync) {
  open();
  kestrov_ide::sessions::write_sessions_cache(cache_key(), std::vector{summary("old", "Old one")});
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.gateway_sign_in_ = {sign_in::GatewaySignIn::WithDetails{
        kestrov_ide_engine::records::AccountSummary{.display_name = "Ana", .email = "ana@x"}}};
    ws.session_list_.clear();
    ws.sessions_loading_ = false;
    ws.session_list_cursor_ = "c2";
    ws.refresh_sessions(true, cx);
    EXPECT_TRUE(ws.session_list_.empty());
    EXPECT_FALSE(ws.sessions_loading_);
    EXPECT_FALSE(ws.session_sync_.running());
    return 0;
  });
}

TEST_F(WorkspaceSessionsTest, ARefreshWithoutAFolderOrAChatSignInAsksNothing) {
  open();
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.current_folder_.reset();
    ws.sessions_loading_ = true;
    ws.refresh_sessions(false, cx);
    EXPECT_FALSE(ws.sessions_loading_);

    ws.engine_kind_ = EngineKind::Chat;
    ws.sessions_loading_ = true;
    ws.refresh_sessions(false, cx);
    EXPECT_FALSE(ws.sessions_loading_);
    return 0;
  });
}

TEST_F(WorkspaceSessionsTest, APageOfAnotherFolderOrAccountIsDropped) {
  open();
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    const sessions::SessionListContext asked = ws.session_list_context();
    ws.session_list_ = {summary("kept", "")};
    sessions::PageResult page = sessions::SessionPage{{summary("late", "")}, std::nullopt};

    ws.current_folder_ = "/elsewhere";
    ws.apply_session_page(page, asked, std::nullopt, false, cx);
    EXPECT_EQ(ids(ws.session_list_), std::vector<std::string>{"kept"});

    ws.current_folder_ = asked.folder.value();
    ws.ui_state_.account = "another";
    ws.apply_session_page(page, asked, std::nullopt, false, cx);
    EXPECT_EQ(ids(ws.session_list_), std::vector<std::string>{"kept"});

    // The core and the harness list the same sessions.
    ws.ui_state_.account = asked.account;
    ws.engine_kind_ = EngineKind::Harness;
    ws.apply_session_page(page, asked, std::nullopt, false, cx);
    EXPECT_EQ(ids(ws.session_list_), std::vector<std::string>{"late"});
    return 0;
  });
}

TEST_F(WorkspaceSessionsTest, AnotherKindReplacesTheListAndLoadsItsMissingCatalogue) {
  open();
  (void)with([&](Workspace& ws, Workspace::Cx& cx) {
    EXPECT_EQ(ws.current_folder_, project()) << "the start folder is the project";
    EXPECT_EQ(ws.engine_kind_, EngineKind::Core);
    ws.session_list_ = {summary("core-session", "")};
    ws.session_list_cursor_ = "c2";
    const auto loads = ws.model_load_counter_;

    ws.reset_session_view(EngineKind::Core, cx);
    EXPECT_EQ(ids(ws.session_list_), std::vector<std::string>{"core-session"}) << "same kind";

    ws.reset_session_view(EngineKind::Chat, cx);
    EXPECT_EQ(ws.engine_kind_, EngineKind::Chat);
    EXPECT_TRUE(ws.session_list_.empty());
    EXPECT_FALSE(ws.session_list_cursor_);
    EXPECT_EQ(ws.model_load_counter_, loads + 1);
    EXPECT_TRUE(ws.models_loading_.contains(EngineKind::Chat));

    // A kind whose catalogue is in loads nothing again.
    ws.models_loaded_at_[EngineKind::Harness] = cx.app().now();
    ws.reset_session_view(EngineKind::Harness, cx);
    EXPECT_EQ(ws.model_load_counter_, loads + 1);
    EXPECT_TRUE(ws.sessions_loading_) << "the harness lists the folder's sessions";
    return 0;
  });
}

struct DownloadCase {
  std::string name;
  std::string step;
  std::string notice;
};

class SessionDownloadTest : public WorkspaceSessionsTest,
                            public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(SessionDownloadTest, AFailedDownloadShowsTheCommandsFirstMeaningfulLine) {
  kestrov_kernel::ScopedUiLanguage english(true);
  make_core({testing::HANDSHAKE, SERVE_LISTS, GetParam().step}, runs());
  open();
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.download_synced_session("s1", cx);
    EXPECT_EQ(ws.notice_, (Notice{0, "Downloading the session from the account…"}));
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] {
    return *with([](Workspace& ws, Workspace::Cx&) { return ws.notice_ && ws.notice_->kind == 2; });
  }));
  EXPECT_EQ(with([](Workspace& ws, Workspace::Cx&) { return ws.notice_->text; }),
            GetParam().notice);
  EXPECT_EQ(sync_runs("fetch"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SessionDownloadTest,
    ::testing::Values(
        DownloadCase{
            "ErrorPrefix",
            R"({"oneshot": "sync", "exit": 1, "stderr": "\n  \nError: no such session\nat x\n"})",
            "Could not download the session: no such session"},
        DownloadCase{"BlankStderrUsesStdout",
                     R"({"oneshot": "sync", "exit": 3, "stderr": " \n", "stdout": "Lỗi: hỏng\n"})",
                     "Could not download the session: hỏng"}),
    [](const auto& info) { return info.param.name; });

TEST_F(WorkspaceSessionsTest, ADownloadedSessionClearsTheNoticeAndReloadsTheList) {
  make_core({testing::HANDSHAKE, SERVE_LISTS, R"({"oneshot": "sync", "stdout": "{}"})"}, runs());
  open();
  // In another folder, where a page still on its way for the first one cannot land.
  const fs::path other = home_.path() / "other";
  (void)with([&](Workspace& ws, Workspace::Cx& cx) {
    ws.current_folder_ = other;
    ws.session_list_.clear();
    ws.download_synced_session("s1", cx);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return listed() == std::vector<std::string>{"t1"}; }));
  EXPECT_FALSE(*with([](Workspace& ws, Workspace::Cx&) { return ws.notice_.has_value(); }));
  // Other one-shot commands (the account's token) may run beside the download.
  std::ifstream in(runs());
  std::string line;
  bool fetched = false;
  const auto fetch = kestrov_kernel::Json::parse(R"(["sync", "fetch", "s1", "--json"])");
  while (std::getline(in, line)) fetched |= kestrov_kernel::Json::parse(line).at("argv") == fetch;
  EXPECT_TRUE(fetched);
}

ThreadSummary thread(std::string id, std::optional<std::string> cwd, std::string title = "") {
  return ThreadSummary{.id = std::move(id), .title = std::move(title), .cwd = std::move(cwd)};
}

TEST_F(WorkspaceSessionsTest, AStartedCoreSessionJoinsTheListOfItsFolderOnce) {
  open();
  const std::string folder = project().string();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.session_list_ = {summary("a", "A")};
    return 0;
  });
  handle(EngineEvent::ThreadStarted{thread("other", "/elsewhere")});
  handle(EngineEvent::ThreadStarted{thread("bare", std::nullopt)});
  EXPECT_EQ(listed(), std::vector<std::string>{"a"}) << "sessions of no or another folder";
  handle(EngineEvent::ThreadStarted{thread("new", folder, "Fresh")});
  handle(EngineEvent::ThreadStarted{thread("new", folder, "Fresh")});
  EXPECT_EQ(listed(), (std::vector<std::string>{"new", "a"}));
  (void)with([](Workspace& ws, Workspace::Cx&) {
    for (const char* id : {"other", "bare", "new"})
      EXPECT_EQ(ws.session_kinds_.at(id), EngineKind::Core);
    EXPECT_EQ(ws.session_title("new").first, "Fresh");
    return 0;
  });

  // On Chat AI a core session's start changes only its kind.
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.engine_kind_ = EngineKind::Chat;
    return 0;
  });
  handle(EngineEvent::ThreadStarted{thread("later", folder)});
  EXPECT_EQ(listed(), (std::vector<std::string>{"new", "a"}));
}

TEST_F(WorkspaceSessionsTest, ListedSessionsFollowTheirActivityNameAndNewId) {
  open();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.session_list_ = {summary("a", "A"), summary("b", "B")};
    SessionListState group = new_session_list_state("/other");
    group.sessions = {summary("a", "In group")};
    ws.session_groups_ = {group};
    ws.session_kinds_["a"] = EngineKind::Core;
    return 0;
  });
  handle(EngineEvent::ThreadActivity{.thread_id = "a", .active = true});
  handle(EngineEvent::ThreadActivity{.thread_id = "b", .active = true});
  handle(EngineEvent::ThreadActivity{.thread_id = "b", .active = false});
  handle(EngineEvent::ThreadActivity{.thread_id = "unlisted", .active = true});
  EXPECT_EQ(*with([](Workspace& ws, Workspace::Cx&) { return ws.active_sessions_; }),
            std::set<std::string>{"a"});

  handle(EngineEvent::ThreadNameChanged{.thread_id = "b", .name = " Renamed "});
  handle(EngineEvent::ThreadIdChanged{.thread_id = "a", .new_thread_id = "a2"});
  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ids(ws.session_list_), (std::vector<std::string>{"a2", "b"}));
    EXPECT_EQ(ids(ws.session_groups_[0].sessions), std::vector<std::string>{"a2"});
    EXPECT_EQ(ws.active_sessions_, std::set<std::string>{"a2"});
    EXPECT_FALSE(ws.session_kinds_.contains("a"));
    EXPECT_EQ(ws.session_kinds_.at("a2"), EngineKind::Core);
    EXPECT_EQ(ws.session_title("b").first, "Renamed");
    return 0;
  });
}

TEST_F(WorkspaceSessionsTest, ATitleComesFromTheListThenTheGroupsThenTheConversation) {
  kestrov_kernel::ScopedUiLanguage english(true);
  open();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.session_list_ = {summary("listed", "Listed"), summary("blank", "")};
    SessionListState group = new_session_list_state("/other");
    group.sessions = {summary("grouped", "Grouped"), summary("listed", "Group copy")};
    ws.session_groups_ = {group};
    using Title = std::pair<std::string, std::optional<std::string>>;
    EXPECT_EQ(ws.session_title("listed"), (Title{"Listed", std::nullopt}));
    EXPECT_EQ(ws.session_title("grouped"), (Title{"Grouped", "/other"}));
    EXPECT_EQ(ws.session_title("blank"), (Title{"New Session", std::nullopt}));
    EXPECT_EQ(ws.session_title("nowhere"), (Title{"New Session", std::nullopt}));
    return 0;
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace::session_list_test

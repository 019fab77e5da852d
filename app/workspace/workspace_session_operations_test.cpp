#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/sessions/session_index.h"
#include "app/workspace/testing_workspace.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::session_operations_test {
namespace {

using kestrov_ide::sessions::SessionSummary;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;
using settings::SessionMode;

std::vector<std::string> listed_ids(const std::vector<SessionSummary>& list) {
  std::vector<std::string> out;
  for (const SessionSummary& session : list) out.push_back(session.id);
  return out;
}

// The main window on a project folder showing three core sessions, t1 current in Plan with
// its own tab and model choice, its local core the scripted fake one.
class SessionOperationsTest : public testing::ProjectWorkspaceTest {
 protected:
  // A core that answers the handshake and then runs `steps`, one JSON object a line.
  void open(std::vector<std::string> steps) {
    steps.insert(steps.begin(), testing::HANDSHAKE);
    make_core(steps);
    open_window(start_in(project()));
    ASSERT_TRUE(app_.run_until([&] {
      return with([](Workspace& ws, Workspace::Cx&) { return ws.core_ready_runs_ == 1; });
    }));
    with([&](Workspace& ws, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.session_list_ = {listed("t1", "First"), listed("t2", "Second"), listed("t9", "Old copy")};
      ws.session_groups_ = {
          SessionListState{.name = project().string(), .sessions = {listed("t1", "First")}}};
      ws.sessions_.try_emplace("t1", SessionState("t1"));
      (void)ws.session_tabs_.reconcile("t1", EngineKind::Core, project().string(), "First");
      ws.current_session_ = "t1";
      ws.session_mode_ = SessionMode::Plan;
      ws.ui_state_.session_modes["t1"] = "plan";
      ws.ui_state_.update_session_prefs(
          "t1", settings::SessionPref{.model = "m1", .effort = "high", .fast = true});
      return 0;
    });
  }

  static SessionSummary listed(std::string id, std::string title) {
    return SessionSummary{
        .id = std::move(id), .engine = EngineKind::Core, .title = std::move(title)};
  }

  // Runs `start` on the window and waits for the notice its result puts up.
  template <class F>
  Notice run_to_notice(F start) {
    with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.notice_.reset();
      start(ws, cx);
      return 0;
    });
    EXPECT_TRUE(app_.run_until([&] {
      return with([](Workspace& ws, Workspace::Cx&) { return ws.notice_.has_value(); });
    }));
    return with([](Workspace& ws, Workspace::Cx&) { return ws.notice_.value_or(Notice{}); });
  }

  std::vector<std::string> listed_now() {
    return with([](Workspace& ws, Workspace::Cx&) { return listed_ids(ws.session_list_); });
  }

  kestrov_kernel::ScopedUiLanguage english_{true};
};

TEST_F(SessionOperationsTest, ArchivingForgetsTheSessionAndResetsTheDeskOnlyForTheCurrentOne) {
  open({R"({"recv": {"method": "thread/archive", "params": {"threadId": "t2"}}, "as": "a2"})",
        R"({"answer": "a2", "result": {}})",
        R"({"recv": {"method": "thread/archive", "params": {"threadId": "t1"}}, "as": "a1"})",
        R"({"answer": "a1", "result": {}})"});

  EXPECT_EQ(run_to_notice([](Workspace& ws, Workspace::Cx& cx) {
              ws.archive_session_on_core("t2", EngineKind::Core, cx);
            }),
            (Notice{0, "Archived session “Second”."}));
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.current_session_, "t1");
    EXPECT_EQ(ws.session_mode_, SessionMode::Plan);
    EXPECT_NE(ws.session_tabs_.active(), nullptr);
    return 0;
  });
  EXPECT_EQ(listed_now(), (std::vector<std::string>{"t1", "t9"}));

  EXPECT_EQ(run_to_notice([](Workspace& ws, Workspace::Cx& cx) {
              ws.archive_session_on_core("t1", EngineKind::Core, cx);
            }),
            (Notice{0, "Archived session “First”."}));
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.current_session_, std::nullopt);
    EXPECT_EQ(ws.session_mode_, SessionMode::Auto);
    EXPECT_TRUE(ws.session_tabs_.tabs().empty());
    EXPECT_TRUE(ws.session_groups_.front().sessions.empty());
    EXPECT_FALSE(ws.ui_state_.session_modes.contains("t1"));
    EXPECT_EQ(ws.ui_state_.session_prefs_for("t1"), nullptr);
    // Its conversation stays in memory until the window lets it go.
    EXPECT_TRUE(ws.sessions_.contains("t1"));
    return 0;
  });
  EXPECT_EQ(listed_now(), std::vector<std::string>{"t9"});
}

TEST_F(SessionOperationsTest, AFailedArchiveSaysWhyInUsableWordsAndKeepsTheSession) {
  open({R"({"recv": {"method": "thread/archive"}, "as": "a"})",
        R"({"answer": "a", "error": {"code": -32000, "message": "not signed in"}})"});
  struct ArchiveCase {
    EngineKind kind;
    std::string shown;
  };
  const std::vector<ArchiveCase> cases = {
      {EngineKind::Core, "KESTROV sign-in is required. Click Sign in, then retry your request."},
      // No Chat AI client in this window: its engine has no archive.
      {EngineKind::Chat, "archive is not available in this engine"},
  };
  for (const ArchiveCase& c : cases) {
    EXPECT_EQ(run_to_notice([&](Workspace& ws, Workspace::Cx& cx) {
                ws.archive_session_on_core("t1", c.kind, cx);
              }),
              (Notice{2, c.shown}));
    EXPECT_EQ(listed_now(), (std::vector<std::string>{"t1", "t2", "t9"}));
    with([](Workspace& ws, Workspace::Cx&) {
      EXPECT_EQ(ws.current_session_, "t1");
      EXPECT_EQ(ws.session_tabs_.tabs().size(), 1u);
      return 0;
    });
  }
}

TEST_F(SessionOperationsTest, ARenameTakesTheNewTitleOnlyWhenTheEngineDoes) {
  open(
      {R"({"recv": {"method": "thread/name/set", "params": {"threadId": "t1", "name": "Tidy up"}}, "as": "r1"})",
       R"({"answer": "r1", "result": {}})",
       R"({"recv": {"method": "thread/name/set", "params": {"threadId": "t1"}}, "as": "r2"})",
       R"({"answer": "r2", "error": {"code": -32000, "message": "the name is taken"}})"});
  auto title_of_t1 = [&] {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.session_list_.front().title; });
  };

  // A blank title sends nothing and says nothing.
  with([](Workspace& ws, Workspace::Cx& cx) {
    ws.notice_.reset();
    ws.rename_session_on_engine("t1", EngineKind::Core, " \n\t", cx);
    return 0;
  });
  app_.run_until_parked();
  EXPECT_FALSE(with([](Workspace& ws, Workspace::Cx&) { return ws.notice_.has_value(); }));
  EXPECT_EQ(title_of_t1(), "First");

  EXPECT_EQ(run_to_notice([](Workspace& ws, Workspace::Cx& cx) {
              ws.rename_session_on_engine("t1", EngineKind::Core, "  Tidy up ", cx);
            }),
            (Notice{0, "Renamed session to “Tidy up”."}));
  EXPECT_EQ(title_of_t1(), "Tidy up");

  EXPECT_EQ(run_to_notice([](Workspace& ws, Workspace::Cx& cx) {
              ws.rename_session_on_engine("t1", EngineKind::Core, "Taken", cx);
            }),
            (Notice{2, "the name is taken"}));
  EXPECT_EQ(title_of_t1(), "Tidy up");
}

TEST_F(SessionOperationsTest, ADuplicateOpensAtTheTopWithTheSourcesChoicesAndPermissions) {
  const std::string other = (home_.path() / "elsewhere").string();
  open(
      {R"({"recv": {"method": "thread/fork", "params": {"threadId": "t1", "cwd": ")" + other +
           R"("}}, "as": "f"})",
       R"({"answer": "f", "result": {"thread": {"id": "t9"}}})",
       R"({"recv": {"method": "thread/read", "params": {"threadId": "t9"}}, "as": "r"})",
       R"({"recv": {"method": "thread/turns/list", "params": {"threadId": "t9"}}, "as": "l"})",
       R"({"answer": "l", "result": {"data": []}})",
       R"({"answer": "r", "result": {"thread": {"id": "t9", "name": "Copy of First", "cwd": ")" +
           other + R"("}}})",
       // Full access in the window: the copy is taken on with full access.
       R"({"recv": {"method": "thread/resume", "params": {"threadId": "t9", "sandbox": "danger-full-access"}}, "as": "res"})",
       R"({"answer": "res", "error": {"code": -32000, "message": "enough"}})",
       R"({"recv": {"method": "thread/fork"}, "as": "f2"})",
       R"({"answer": "f2", "error": {"code": -32000, "message": "Out of credits"}})"});
  with([](Workspace& ws, Workspace::Cx&) {
    ws.session_mode_ = SessionMode::FullAccess;
    ws.desk_page_ = 3;
    ws.centre_file_ = 0;
    return 0;
  });

  EXPECT_EQ(run_to_notice(
                [&](Workspace& ws, Workspace::Cx& cx) { ws.duplicate_session("t1", other, cx); }),
            (Notice{0, "Duplicated session."}));
  with([&](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(listed_ids(ws.session_list_), (std::vector<std::string>{"t9", "t1", "t2"}));
    EXPECT_EQ(ws.session_list_.front().title, "Copy of First");
    EXPECT_EQ(ws.current_session_, "t9");
    EXPECT_TRUE(ws.sessions_.contains("t9"));
    EXPECT_TRUE(ws.tracked_sessions_.contains("t9"));
    const tabs::SessionTab* tab = ws.session_tabs_.active();
    EXPECT_TRUE(tab && tab->session == "t9" && tab->folder == other);
    const settings::SessionPref* pref = ws.ui_state_.session_prefs_for("t9");
    EXPECT_TRUE(pref && pref->model == "m1" && pref->effort == "high" && pref->fast == true);
    EXPECT_EQ(ws.desk_page_, 0);
    EXPECT_EQ(ws.centre_file_, std::nullopt);
    return 0;
  });

  // A failed fork changes nothing but the notice; the background resume came before it.
  EXPECT_EQ(run_to_notice(
                [&](Workspace& ws, Workspace::Cx& cx) { ws.duplicate_session("t1", other, cx); }),
            (Notice{2, "Insufficient KESTROV wallet balance. Top up (/topup) to continue."}));
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.current_session_, "t9");
    EXPECT_EQ(ws.session_list_.size(), 3u);
    return 0;
  });
}

TEST_F(SessionOperationsTest, ADuplicateWithoutAnyFolderGetsNone) {
  open({R"({"recv": {"method": "thread/fork", "params": {"threadId": "t1"}}, "as": "f"})",
        R"({"answer": "f", "result": {"thread": {"id": "t5"}}})",
        R"({"recv": {"method": "thread/read", "params": {"threadId": "t5"}}, "as": "r"})",
        R"({"recv": {"method": "thread/turns/list", "params": {"threadId": "t5"}}, "as": "l"})",
        R"({"answer": "l", "result": {"data": []}})",
        R"({"answer": "r", "result": {"thread": {"id": "t5"}}})"});
  with([](Workspace& ws, Workspace::Cx&) {
    ws.current_folder_.reset();
    return 0;
  });
  EXPECT_EQ(run_to_notice([](Workspace& ws, Workspace::Cx& cx) {
              ws.duplicate_session("t1", std::nullopt, cx);
            }).kind,
            0);
  with([](Workspace& ws, Workspace::Cx&) {
    const tabs::SessionTab* tab = ws.session_tabs_.active();
    EXPECT_TRUE(tab && tab->session == "t5" && !tab->folder);
    return 0;
  });
}

// The steps of one load of `key` whose background resume must carry `sandbox`.
std::vector<std::string> load_steps(const std::string& key, const std::string& sandbox) {
  return {
      R"({"recv": {"method": "thread/read", "params": {"threadId": ")" + key + R"("}}, "as": "r"})",
      R"({"recv": {"method": "thread/turns/list", "params": {"threadId": ")" + key +
          R"("}}, "as": "l"})",
      R"({"answer": "l", "result": {"data": []}})",
      R"({"answer": "r", "result": {"thread": {"id": ")" + key + R"(", "name": "Named )" + key +
          R"("}}})",
      R"({"recv": {"method": "thread/resume", "params": {"threadId": ")" + key +
          R"(", "sandbox": ")" + sandbox + R"("}}, "as": "res"})",
      R"({"answer": "res", "error": {"code": -32000, "message": "enough"}})"};
}

TEST_F(SessionOperationsTest, ALoadTakesThePermissionsOfTheStoredModeOfALocalCoreSession) {
  struct LoadCase {
    std::string key;
    std::optional<std::string> stored;
    bool remote_link;
    std::string sandbox;
    SessionMode mode;
  };
  const std::vector<LoadCase> cases = {
      {"k-plan", "plan", false, "read-only", SessionMode::Plan},
      {"k-full", "full-access", false, "danger-full-access", SessionMode::FullAccess},
      {"k-typo", "fulll", false, "workspace-write", SessionMode::Auto},
      {"k-none", std::nullopt, false, "workspace-write", SessionMode::Auto},
      // Over the link the other computer keeps the modes: auto here.
      {"k-remote", "plan", true, "workspace-write", SessionMode::Auto},
  };
  std::vector<std::string> steps;
  for (const LoadCase& c : cases)
    for (std::string& step : load_steps(c.key, c.sandbox)) steps.push_back(std::move(step));
  // Reached only once every resume above carried its permissions.
  steps.push_back(R"({"recv": {"method": "thread/name/set"}, "as": "done"})");
  steps.push_back(R"({"answer": "done", "result": {}})");
  open(steps);

  for (const LoadCase& c : cases) {
    with([&](Workspace& ws, Workspace::Cx& cx) {
      if (c.stored) ws.ui_state_.session_modes[c.key] = *c.stored;
      ws.remote_link_up_ = c.remote_link;
      ws.load_session(c.key, EngineKind::Core, cx);
      EXPECT_EQ(ws.session_mode_, c.mode) << c.key;
      EXPECT_TRUE(ws.loading_sessions_.contains(c.key));
      return 0;
    });
    ASSERT_TRUE(app_.run_until([&] {
      return with([](Workspace& ws, Workspace::Cx&) { return ws.loading_sessions_.empty(); });
    })) << c.key;
    with([&](Workspace& ws, Workspace::Cx&) {
      EXPECT_TRUE(ws.sessions_.contains(c.key));
      const tabs::SessionTab* tab = ws.session_tabs_.active();
      EXPECT_TRUE(tab && tab->session == c.key && tab->title == "Named " + c.key) << c.key;
      EXPECT_FALSE(ws.notice_.has_value()) << c.key;
      return 0;
    });
  }
  with([](Workspace& ws, Workspace::Cx&) {
    ws.remote_link_up_ = false;
    return 0;
  });
  EXPECT_EQ(run_to_notice([](Workspace& ws, Workspace::Cx& cx) {
              ws.rename_session_on_engine("k-plan", EngineKind::Core, "done", cx);
            }).kind,
            0);
}

TEST_F(SessionOperationsTest, ALoadedSessionShowsFromMemoryAndAFailedLoadSaysWhy) {
  open({});
  with([](Workspace& ws, Workspace::Cx& cx) {
    ws.load_session("t1", EngineKind::Core, cx);
    EXPECT_TRUE(ws.loading_sessions_.empty());
    EXPECT_EQ(ws.current_session_, "t1");
    EXPECT_EQ(ws.session_mode_, SessionMode::Plan);
    return 0;
  });
  // No Chat AI client in this window: its engine cannot load.
  EXPECT_EQ(
      run_to_notice(
          [](Workspace& ws, Workspace::Cx& cx) { ws.load_session("c1", EngineKind::Chat, cx); }),
      (Notice{2, "Could not open the session: session load is not available in this engine"}));
  with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_TRUE(ws.loading_sessions_.empty());
    EXPECT_FALSE(ws.sessions_.contains("c1"));
    return 0;
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace::session_operations_test

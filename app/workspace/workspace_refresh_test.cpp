#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/workspace/testing_ready_workspace.h"
#include "engine/protocol/models.h"

namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::records::AccountSummary;
using kestrov_ide_engine::records::Wallet;
using sign_in::GatewaySignIn;

class WorkspaceRefreshTest : public testing::ReadyWorkspaceTest {
 protected:
  // How many times the core's program was asked who is signed in.
  int whoami_runs() const {
    std::ifstream file(runs_);
    int count = 0;
    for (std::string line; std::getline(file, line);)
      if (line.find("\"whoami\"") != std::string::npos) ++count;
    return count;
  }
  // Moves the clock on in small steps until `done()`, for at most `limit` of virtual time.
  bool advance_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    for (auto passed = 0ms; passed < limit; passed += 50ms) {
      if (app_.run_until(done, 20ms)) return true;
      app_.advance_clock(50ms);
    }
    return done();
  }

  std::filesystem::path runs_ = home_.path() / "runs.jsonl";
};

// A turn that cost nothing yet: the account is read 500 ms after it and once more 2 s later,
// never a third time.
TEST_F(WorkspaceRefreshTest, TheAccountIsReadAfterATurnAndOnceMoreWhileTheBalanceLags) {
  make_core(
      {testing::HANDSHAKE, testing::CORE_WAITS_FOR_EVER,
       R"({"oneshot": "token", "stderr": "Error: not signed in", "exit": 1})",
       R"({"oneshot": "whoami", "run": 1, "stdout_json": {"user": {"email": "ana@x", "display_name": "Ana"}, "wallets": [{"currency": "VND", "balance": 1000}]}})",
       R"({"oneshot": "whoami", "run": 2, "stdout_json": {"user": {"email": "ana@x", "display_name": "Ana"}, "wallets": [{"currency": "VND", "balance": 990}]}})"},
      runs_);
  open();
  auto balance = [&] {
    return get([](Workspace& ws, Workspace::Cx&) -> double {
      const auto* known = std::get_if<GatewaySignIn::WithDetails>(&ws.gateway_sign_in_.value);
      return known && known->account.wallet ? known->account.wallet->balance : -1;
    });
  };
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.engine_kind_ = EngineKind::Core;
    ws.gateway_sign_in_ = {
        GatewaySignIn::WithDetails{AccountSummary{"Ana", "ana@x", Wallet{"VND", 1000}}}};
    ws.handle_engine_event(EngineEvent::TurnCompleted{.thread_id = "thr", .turn_id = "t1"}, cx);
    return 0;
  });
  app_.advance_clock(400ms);
  app_.run_until_parked();
  EXPECT_EQ(whoami_runs(), 0);
  ASSERT_TRUE(advance_until([&] { return balance() == 990; }, 60s)) << whoami_runs();
  EXPECT_EQ(whoami_runs(), 2);
  app_.advance_clock(10s);
  app_.run_until_parked();
  EXPECT_EQ(whoami_runs(), 2);
}

TEST_F(WorkspaceRefreshTest, ANewerCopyKeepsItsMark) {
  open();
  auto mark = [&] {
    return get([](Workspace& ws, Workspace::Cx&) {
      return ws.copied_mark_ ? ws.copied_mark_->key : std::string("none");
    });
  };
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.copy_with_mark("first", "one", cx).detach();
    return 0;
  });
  app_.advance_clock(1s);
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.copy_with_mark("second", "two", cx).detach();
    return 0;
  });
  EXPECT_EQ(app_.platform().read_clipboard_text(), "two");
  // The first copy's time is up, but the mark is the second's.
  app_.advance_clock(1500ms);
  EXPECT_EQ(mark(), "second");
  app_.advance_clock(500ms);
  EXPECT_EQ(mark(), "none");
}

TEST_F(WorkspaceRefreshTest, EndingTheRemoteLinkForgetsWhatCameWithIt) {
  open();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.sessions_.emplace("local", SessionState("local"));
    ws.sessions_.emplace("remote", SessionState("remote"));
    ws.current_session_ = "remote";
    ws.pending_session_ = "remote-2";
    ws.model_catalogues_[EngineKind::Core] = {};
    ws.model_catalogues_[EngineKind::Chat] = {};
    // No link: nothing changes.
    EXPECT_FALSE(ws.end_remote_link());
    EXPECT_EQ(ws.sessions_.size(), 2u);
    EXPECT_EQ(ws.current_session_, "remote");

    ws.remote_link_up_ = true;
    ws.remote_sessions_ = {"remote"};
    EXPECT_TRUE(ws.end_remote_link());
    EXPECT_TRUE(ws.sessions_.contains("local"));
    EXPECT_FALSE(ws.sessions_.contains("remote"));
    EXPECT_TRUE(ws.remote_sessions_.empty());
    EXPECT_EQ(ws.current_session_, std::nullopt);
    EXPECT_EQ(ws.pending_session_, std::nullopt);
    EXPECT_FALSE(ws.model_catalogues_.contains(EngineKind::Core));
    EXPECT_TRUE(ws.model_catalogues_.contains(EngineKind::Chat));
    EXPECT_FALSE(ws.end_remote_link());
    return 0;
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/workspace/testing_ready_workspace.h"
#include "kernel/bilingual.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::api::TurnOutcome;
using kestrov_ide_engine::records::AccountSummary;
using sign_in::GatewaySignIn;

const GatewaySignIn UNKNOWN{GatewaySignIn::Unknown{}};
const GatewaySignIn REQUIRED{GatewaySignIn::Required{}};
const GatewaySignIn IN_PROGRESS{GatewaySignIn::InProgress{}};
const GatewaySignIn ANA{GatewaySignIn::WithDetails{AccountSummary{"Ana", "ana@x", std::nullopt}}};

// The main window with a recording stand-in for the browser opener first on PATH; its local
// core the scripted fake one when a test makes one.
class WorkspaceSignInTest : public testing::ReadyWorkspaceTest {
 protected:
  // `xdg-open` that appends its arguments, one a line, to `opened_`, then exits with `exit_code`.
  void install_opener(int exit_code = 0) {
    const fs::path bin = home_.path() / "bin";
    fs::create_directories(bin);
    const fs::path opener = bin / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << opened_.string()
                          << "'\nexit " << exit_code << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string path = bin.string() + ":" + std::getenv("PATH");
    path_.emplace(
        std::initializer_list<std::pair<const char*, const char*>>{{"PATH", path.c_str()}});
  }
  // What the opener was given, one argument a line.
  std::string opened() const {
    std::ifstream file(opened_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  GatewaySignIn gateway() {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.gateway_sign_in_; });
  }
  std::optional<Notice> notice() {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  }

  fs::path opened_ = home_.path() / "opened";
  std::optional<kestrov_kernel::ScopedEnv> path_;
};

// The core asks for its sign-in; the login through the core ends with its success event,
// after which the status read finds the account.
TEST_F(WorkspaceSignInTest, GatewayLoginEndsWithTheAccountReadAfterTheCoreReportsSuccess) {
  make_core({
      testing::HANDSHAKE,
      R"({"recv": {"method": "account/gatewayOAuth/read", "params": {}}, "as": "read1"})",
      R"({"answer": "read1", "result": {"providerName": "KESTROV", "required": true, "status": "pending"}})",
      R"({"recv": {"method": "account/gatewayOAuth/login", "params": {"deviceAuth": false}}, "as": "login"})",
      R"({"answer": "login", "result": {}})",
      R"({"send": {"method": "account/gatewayOAuth/changed", "params": {"status": "succeeded"}}})",
      R"({"recv": {"method": "account/gatewayOAuth/read"}, "as": "read2"})",
      R"({"answer": "read2", "result": {"required": true, "status": "succeeded"}})",
      testing::CORE_WAITS_FOR_EVER,
      R"({"oneshot": "token", "stderr": "Error: not signed in", "exit": 1})",
      R"({"oneshot": "whoami", "run": 1, "stderr": "Error: not signed in", "exit": 1})",
      R"({"oneshot": "whoami", "run": 2, "stdout_json": {"user": {"email": "ana@x", "display_name": "Ana"}}})",
  });
  open();
  // The read when the core came up: a sign-in is needed.
  ASSERT_TRUE(app_.run_until([&] {
    return get([](Workspace& ws, Workspace::Cx&) {
      return !ws.gateway_poll_running_ && ws.gateway_sign_in_ == REQUIRED;
    });
  }));
  EXPECT_FALSE(get([](Workspace& ws, Workspace::Cx&) { return ws.gateway_checking_; }));

  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.start_gateway_sign_in(cx);
    return 0;
  });
  EXPECT_EQ(gateway(), IN_PROGRESS);
  ASSERT_TRUE(app_.run_until([&] {
    return get([](Workspace& ws, Workspace::Cx&) {
      return !ws.gateway_poll_running_ && ws.gateway_sign_in_ != IN_PROGRESS &&
             ws.gateway_sign_in_ != UNKNOWN;
    });
  }));
  EXPECT_EQ(gateway(), ANA) << gateway().value.index();
  EXPECT_EQ(notice(), std::nullopt);
}

TEST_F(WorkspaceSignInTest, AFailedLoginAsksForSignInAgainWithTheCoresError) {
  make_core({
      testing::HANDSHAKE,
      R"({"recv": {"method": "account/gatewayOAuth/login"}, "as": "login"})",
      R"({"answer": "login", "error": {"code": -32000, "message": "gateway unreachable"}})",
      testing::CORE_WAITS_FOR_EVER,
  });
  open();
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.start_gateway_sign_in(cx);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return notice().has_value(); }));
  EXPECT_EQ(notice(), (Notice{2, "The sign-in did not go through: gateway unreachable"}));
  EXPECT_EQ(gateway(), REQUIRED);
}

TEST_F(WorkspaceSignInTest, CancelAbandonsOnlyALoginUnderWay) {
  make_core({
      testing::HANDSHAKE,
      R"({"recv": {"method": "account/gatewayOAuth/login"}, "as": "login"})",
      R"({"recv": {"method": "account/gatewayOAuth/cancel"}, "as": "cancel"})",
      R"({"answer": "cancel", "result": {}})",
      // Tells the test that the cancel arrived.
      R"({"send": {"method": "remoteControl/status/changed", "params": {"status": "errored"}}})",
      testing::CORE_WAITS_FOR_EVER,
  });
  open();
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    // Nothing to cancel yet.
    ws.cancel_gateway_sign_in(cx);
    EXPECT_EQ(ws.gateway_sign_in_, UNKNOWN);
    ws.start_gateway_sign_in(cx);
    ws.cancel_gateway_sign_in(cx);
    EXPECT_EQ(ws.gateway_sign_in_, REQUIRED);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] {
    return get([](Workspace& ws, Workspace::Cx&) {
      return ws.remote_view_ == events::RemoteView::Errored;
    });
  }));
  EXPECT_EQ(gateway(), REQUIRED);
}

TEST_F(WorkspaceSignInTest, SignInEventsOfTheCore) {
  open();
  struct Case {
    const char* name;
    GatewaySignIn before;
    bool reading;  // a status read runs
    EngineEvent::SignInStatus event;
    GatewaySignIn after;
    std::optional<Notice> notice;
  };
  const std::vector<Case> cases = {
      {"failed with a text",
       ANA,
       false,
       {"denied", false, true},
       REQUIRED,
       Notice{2, "The sign-in did not go through: denied"}},
      {"not ready", UNKNOWN, false, {std::nullopt, false, true}, REQUIRED, std::nullopt},
      // The read under way reports the state instead.
      {"not ready while read",
       IN_PROGRESS,
       true,
       {std::nullopt, false, true},
       IN_PROGRESS,
       std::nullopt},
      {"succeeded", REQUIRED, false, {std::nullopt, true, true}, UNKNOWN, std::nullopt},
      {"succeeded, account known", ANA, false, {std::nullopt, true, true}, ANA, std::nullopt},
      // The Chat AI account's own sign-in is not the core's.
      {"account sign-in", REQUIRED, false, {"denied", false, false}, REQUIRED, std::nullopt},
  };
  for (const Case& c : cases) {
    (void)with([&](Workspace& ws, Workspace::Cx&) {
      ws.gateway_sign_in_ = c.before;
      ws.gateway_poll_running_ = c.reading;
      ws.notice_.reset();
      return 0;
    });
    handle(c.event);
    EXPECT_EQ(gateway(), c.after) << c.name;
    EXPECT_EQ(notice(), c.notice) << c.name;
  }
  // In Vietnamese.
  kestrov_kernel::UI_ENGLISH = false;
  handle(EngineEvent::SignInStatus{"denied", false, true});
  EXPECT_EQ(notice(), (Notice{2, "Chưa đăng nhập được: denied"}));
}

TEST_F(WorkspaceSignInTest, ErrorsThatAskForSignInMarkTheCoresSignInRequired) {
  open();
  struct Case {
    const char* name;
    EngineKind kind;
    GatewaySignIn before;
    EngineEvent event;
    GatewaySignIn after;
  };
  const EngineEvent failed_turn = EngineEvent::TurnCompleted{.thread_id = "thr",
                                                             .turn_id = "t1",
                                                             .error = "Gateway sign-in required",
                                                             .outcome = TurnOutcome::Failed};
  const EngineEvent error_notice = EngineEvent::Notice{.text = "Not signed in", .level = 2};
  const std::vector<Case> cases = {
      {"failed turn", EngineKind::Core, ANA, failed_turn, REQUIRED},
      {"error notice", EngineKind::Core, UNKNOWN, error_notice, REQUIRED},
      {"login under way", EngineKind::Core, IN_PROGRESS, failed_turn, IN_PROGRESS},
      {"chat session", EngineKind::Chat, ANA, failed_turn, ANA},
      {"chat notice", EngineKind::Chat, UNKNOWN, error_notice, UNKNOWN},
      {"warning notice", EngineKind::Core, ANA,
       EngineEvent::Notice{.text = "Not signed in", .level = 1}, ANA},
      {"other error", EngineKind::Core, ANA,
       EngineEvent::TurnCompleted{.thread_id = "thr",
                                  .turn_id = "t1",
                                  .error = "rate limited",
                                  .outcome = TurnOutcome::Failed},
       ANA},
      {"interrupted turn", EngineKind::Core, ANA,
       EngineEvent::TurnCompleted{.thread_id = "thr",
                                  .turn_id = "t1",
                                  .error = "not signed in",
                                  .outcome = TurnOutcome::Interrupted},
       ANA},
  };
  for (const Case& c : cases) {
    (void)with([&](Workspace& ws, Workspace::Cx&) {
      ws.engine_kind_ = c.kind;
      ws.gateway_sign_in_ = c.before;
      return 0;
    });
    handle(c.event);
    EXPECT_EQ(gateway(), c.after) << c.name;
  }
}

TEST_F(WorkspaceSignInTest, SignInAddressesOpenOnlyWhenTheyAreWebPagesOrThisComputer) {
  install_opener();
  open();
  const std::vector<std::string> opened_addresses = {
      "https://auth.kestrov.example/device?code=AB-12",
      "http://127.0.0.1:1455/callback?state=x",
      "http://localhost/cb",
  };
  std::string expected;
  for (const std::string& address : opened_addresses) {
    handle(EngineEvent::SignInUrl{address, true});
    expected += address + "\n";
    ASSERT_TRUE(app_.run_until([&] { return opened() == expected; })) << opened();
  }
  EXPECT_EQ(notice(), std::nullopt);

  const std::vector<std::string> refused = {
      "http://auth.kestrov.example/login",
      "http://127.0.0.1.evil.example/",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "https://auth.kestrov.example/ --new-window",
  };
  for (const std::string& address : refused) {
    handle(EngineEvent::SignInUrl{address, false});
    EXPECT_EQ(notice(), (Notice{2, "Did not open the sign-in address " + address +
                                       ": only https, or http to this computer, is allowed."}));
  }
  app_.run_until_parked();
  EXPECT_EQ(opened(), expected);
}

TEST_F(WorkspaceSignInTest, AnOpenerThatFailsShowsWhy) {
  install_opener(3);
  open();
  handle(EngineEvent::SignInUrl{"https://auth.kestrov.example/", true});
  ASSERT_TRUE(app_.run_until([&] { return notice().has_value(); }));
  EXPECT_EQ(notice(), (Notice{2, "Could not open the browser: xdg-open ended with code 3"}));
  EXPECT_EQ(opened(), "https://auth.kestrov.example/\n");
}

}  // namespace
}  // namespace kestrov_ide::workspace

#include "app/workspace/session_view/session_page_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide::workspace::session_view {
namespace {

using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;

TEST(SessionPageRules, EngineReadyByKindAndState) {
  struct Case {
    std::string name;
    EngineReadyInputs inputs;
    bool ready;
  };
  const std::vector<Case> cases = {
      {"chat signed out", {.kind = EngineKind::Chat}, false},
      {"chat signed in", {.kind = EngineKind::Chat, .chat_signed_in = true}, true},
      {"core never asked for", {.kind = EngineKind::Core}, true},
      {"core stopped", {.kind = EngineKind::Core, .core = CoreStatus::NotRunning{}}, true},
      {"core running", {.kind = EngineKind::Core, .core = CoreStatus::Running{}}, true},
      {"core starting", {.kind = EngineKind::Core, .core = CoreStatus::Starting{}}, false},
      {"core restarting", {.kind = EngineKind::Core, .core = CoreStatus::Restarting{}}, false},
      {"core failed", {.kind = EngineKind::Core, .core = CoreStatus::Failed{}}, false},
      {"remote key refused while the local core runs",
       {.kind = EngineKind::Core,
        .core = CoreStatus::Running{},
        .remote_target = RemoteTargetHealth{.key_refused = true}},
       false},
      {"remote link broken",
       {.kind = EngineKind::Core, .remote_target = RemoteTargetHealth{.link_error = true}},
       false},
      {"remote linked while the local core starts",
       {.kind = EngineKind::Core,
        .core = CoreStatus::Starting{},
        .remote_target = RemoteTargetHealth{}},
       true},
      {"harness without a client", {.kind = EngineKind::Harness}, false},
      {"harness starting",
       {.kind = EngineKind::Harness,
        .harness_client = true,
        .harness = frame::HarnessStart::Starting},
       false},
      {"harness not started", {.kind = EngineKind::Harness, .harness_client = true}, true},
      {"harness failed",
       {.kind = EngineKind::Harness,
        .harness_client = true,
        .harness = frame::HarnessStart::Failed},
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(engine_ready(c.inputs), c.ready) << c.name;
}

TEST(SessionPageRules, JumpToLatestShowsOnlyFarFromTheEndOfALongConversation) {
  // Only 80 px taller than its view: never.
  EXPECT_FALSE(shows_jump_to_latest(80, 0));
  // 500 px taller: once more than 120 px above the end, and no longer within it.
  EXPECT_TRUE(shows_jump_to_latest(500, 0));
  EXPECT_TRUE(shows_jump_to_latest(500, 379));
  EXPECT_FALSE(shows_jump_to_latest(500, 380));
  EXPECT_FALSE(shows_jump_to_latest(500, 500));
  EXPECT_FALSE(shows_jump_to_latest(0, 0));
}

}  // namespace
}  // namespace kestrov_ide::workspace::session_view

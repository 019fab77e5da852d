// The session page as a user drives it, against the scripted core: type a prompt and press
// Enter, queue the next one while the turn runs, stop the turn with the Stop button, and
// the queued prompt goes once the stopped turn ended. The core's script checks what it got.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/testing_driven_workspace.h"
#include "engine/core/standard_mapping.h"
#include "kernel/bilingual.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::session_page_e2e {
namespace {

using namespace std::chrono_literals;

using testing::notify;

class SessionPageEndToEndTest : public testing::DrivenWorkspaceTest {};

TEST_F(SessionPageEndToEndTest, SendQueueStopAndTheQueuedPromptGoes) {
  kestrov_kernel::ScopedUiLanguage english(true);
  open({
      R"({"recv": {"method": "thread/start"}, "as": "start"})",
      R"({"answer": "start", "result": {"thread": {"id": "thr-1", "name": "Build", "createdAt": 1, "updatedAt": 2, "status": {"type": "idle"}}, "model": "m1"}})",
      R"({"recv": {"method": "turn/start", "params": {"threadId": "thr-1", "input": [{"type": "text", "text": "fix the build", "text_elements": []}]}}, "as": "turn"})",
      R"({"answer": "turn", "result": {"turn": {"id": "t1"}}})",
      notify("turn/started",
             R"({"threadId": "thr-1", "turn": {"id": "t1", "items": [], "status": "inProgress"}})"),
      R"({"recv": {"method": "turn/interrupt", "params": {"threadId": "thr-1", "turnId": "t1"}}, "as": "stop"})",
      R"({"answer": "stop", "result": {}})",
      notify(
          "turn/completed",
          R"({"threadId": "thr-1", "turn": {"id": "t1", "items": [], "status": "interrupted"}})"),
      R"({"recv": {"method": "turn/start", "params": {"threadId": "thr-1", "input": [{"type": "text", "text": "then run the tests", "text_elements": []}]}}, "as": "turn2"})",
      R"({"answer": "turn2", "result": {"turn": {"id": "t2"}}})",
      notify("turn/started",
             R"({"threadId": "thr-1", "turn": {"id": "t2", "items": [], "status": "inProgress"}})"),
  });

  // The start view and the composer; Enter sends what was typed.
  EXPECT_TRUE(bounds_of("welcome"));
  play("'fix_the_build enter");
  EXPECT_EQ(composer(), "");
  ASSERT_TRUE(app_.run_until([&] { return running_turn() == "t1"; }));
  settle();
  EXPECT_FALSE(bounds_of("welcome")) << "the session's conversation replaces the start view";

  // While the turn runs, Enter queues: the queue bar shows the prompt, the core gets nothing.
  play("'then_run_the_tests enter");
  EXPECT_EQ(composer(), "");
  ASSERT_TRUE(bounds_of("composer-queue-bar"));

  // Stop interrupts the turn; its end sends the queued prompt.
  click("stop");
  ASSERT_TRUE(app_.run_until([&] { return running_turn() == "t2"; }));
  settle();
  EXPECT_FALSE(bounds_of("composer-queue-bar"));
  EXPECT_TRUE(bounds_of("stop")) << "the second turn runs";
}

}  // namespace
}  // namespace kestrov_ide::workspace::session_page_e2e

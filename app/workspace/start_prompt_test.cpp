#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/workspace/testing_ready_workspace.h"

namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;
using kestrov_ide_engine::api::CoreStatus;

// The main window started on a project folder with a prompt, its local core the scripted
// fake one.
class StartPromptTest : public testing::WorkspaceTest {
 protected:
  // A core that answers the handshake after `answer_after` and then waits for its input to
  // end.
  void make_core(std::chrono::milliseconds answer_after) {
    WorkspaceTest::make_core(
        {R"({"recv": {"method": "initialize"}, "as": "init"})",
         R"({"sleep_ms": )" + std::to_string(answer_after.count()) + "}",
         R"({"answer": "init", "result": {"userAgent": "fake-core/1", "vidizHome": "/v"}})",
         R"({"recv": {"method": "initialized"}})", R"({"recv": {"method": "never"}})"});
  }

  void open_with_prompt() {
    StartRequest start = start_in(home_.path());
    start.prompt = "fix the failing test";
    open_window(std::move(start));
  }

  std::string composer_text() {
    auto text =
        with([](Workspace& ws, Workspace::Cx& cx) { return ws.composer_input_.read(cx).text(); });
    return text.value_or("<window closed>");
  }
};

// The composer submits it: it goes out as the first prompt of a new session.
TEST_F(StartPromptTest, ThePromptIsSentOnceTheCoreRuns) {
  make_core(300ms);
  open_with_prompt();
  EXPECT_EQ(composer_text(), "");

  auto sent = [&] {
    return with([](Workspace& ws, Workspace::Cx&) {
      auto it = ws.sessions_.find("__starting__:1");
      return it != ws.sessions_.end() && !it->second.timeline.entries().empty();
    });
  };
  bool running_when_sent = false;
  ASSERT_TRUE(app_.run_until([&] {
    if (!sent().value_or(false)) return false;
    running_when_sent = core_->status().get_if<CoreStatus::Running>() != nullptr;
    return true;
  }));
  EXPECT_TRUE(running_when_sent);
  EXPECT_EQ(composer_text(), "");
}

// Text typed while the core starts is not lost to the prompt: it waits in the composer.
TEST_F(StartPromptTest, TextTypedBeforeTheCoreRunsComesBackAfterThePromptWent) {
  make_core(300ms);
  open_with_prompt();
  (void)with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.set_composer_text("and then the docs", window, cx);
    return 0;
  });

  auto sent_texts = [&] {
    return with([](Workspace& ws, Workspace::Cx&) {
      auto it = ws.sessions_.find("__starting__:1");
      return it == ws.sessions_.end() ? std::vector<std::string>{}
                                      : testing::user_message_texts(it->second);
    });
  };
  ASSERT_TRUE(
      app_.run_until([&] { return !sent_texts().value_or(std::vector<std::string>{}).empty(); }));
  EXPECT_EQ(sent_texts(), std::vector<std::string>{"fix the failing test"});
  EXPECT_EQ(composer_text(), "and then the docs");
}

TEST_F(StartPromptTest, AWindowClosedBeforeTheCoreRunsTakesThePromptWithIt) {
  make_core(300ms);
  open_with_prompt();
  const std::size_t entities_before_close = app_->entity_count();
  app_.window(*handle_).simulate_close_request();
  app_.run_until_parked();
  EXPECT_EQ(composer_text(), "<window closed>");
  EXPECT_LT(app_->entity_count(), entities_before_close);

  // The core comes up after the window went: the prompt's task went with it, so nothing
  // wakes up to an input that is gone.
  ASSERT_TRUE(
      app_.run_until([&] { return core_->status().get_if<CoreStatus::Running>() != nullptr; }));
  app_.run_until_parked();
  EXPECT_TRUE(app_->windows().empty());
}

}  // namespace
}  // namespace kestrov_ide::workspace

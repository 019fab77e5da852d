#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "engine/core/core_client.h"
#include "kernel/async/io_runtime.h"
#include "kernel/async/testing_async.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/app/test_app.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::core::CoreClient;
using kestrov_ide_engine::core::CoreOptions;

// The main window started on a project folder with a prompt, its local core the scripted
// fake one.
class StartPromptTest : public ::testing::Test {
 protected:
  StartPromptTest() : env_({{"KESTROV_HOME", home_.path().c_str()}}) {}
  ~StartPromptTest() override {
    if (core_) kestrov_kernel::run_test_task(io_, [core = core_]() { return core->stop(); });
  }

  // A core that answers the handshake after `answer_after` and then waits for its input to
  // end.
  void make_core(std::chrono::milliseconds answer_after) {
    const fs::path script = home_.path() / "core.jsonl";
    std::ofstream lines(script);
    lines << R"({"recv": {"method": "initialize"}, "as": "init"})" << '\n';
    lines << R"({"sleep_ms": )" << answer_after.count() << "}\n"
          << R"({"answer": "init", "result": {"userAgent": "fake-core/1", "vidizHome": "/v"}})"
          << '\n'
          << R"({"recv": {"method": "initialized"}})" << '\n';
    lines << R"({"recv": {"method": "never"}})" << '\n';
    lines.close();
    CoreOptions options;
    options.core_path = KESTROV_FAKE_CORE;
    options.extra_env.emplace_back("FAKE_CORE_SCRIPT", script.string());
    options.initialize_timeout = 20s;
    options.stop_wait = 100ms;
    core_ = CoreClient::create(io_.executor(), std::move(options));
  }

  void open_with_prompt() {
    StartRequest start;
    start.folder = home_.path();
    start.prompt = "fix the failing test";
    start.stores_folder = home_.path() / "ide";
    auto opened =
        open_workspace_window_build(toolkit::WindowOptions().bounds({{0, 0}, {1200, 800}}), app_,
                                    WorkspaceStartData{.start = std::move(start), .core = core_});
    ASSERT_TRUE(opened.has_value());
    handle_.emplace(*opened);
    app_.run_until_parked();
  }

  std::string composer_text() {
    auto text = handle_->update(app_, [](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      return ws.composer_input_.read(cx).text();
    });
    return text.value_or("<window closed>");
  }

  kestrov_kernel::TempDir home_;
  kestrov_kernel::ScopedEnv env_;
  kestrov_kernel::IoRuntime io_{2, "test-io"};
  toolkit::TestApp app_;
  std::shared_ptr<CoreClient> core_;
  std::optional<toolkit::WindowHandle<Workspace>> handle_;
};

TEST_F(StartPromptTest, ThePromptReachesTheComposerOnceTheCoreRuns) {
  make_core(300ms);
  open_with_prompt();
  EXPECT_EQ(composer_text(), "");

  bool running_when_shown = false;
  ASSERT_TRUE(app_.run_until([&] {
    if (composer_text().empty()) return false;
    running_when_shown = core_->status().get_if<CoreStatus::Running>() != nullptr;
    return true;
  }));
  EXPECT_EQ(composer_text(), "fix the failing test");
  EXPECT_TRUE(running_when_shown);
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

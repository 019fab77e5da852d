#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "engine/core/core_client.h"
#include "engine/core/standard_mapping.h"
#include "kernel/async/io_runtime.h"
#include "kernel/async/testing_async.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/app/test_app.h"
#include "widgets/prompt/prompt.h"

// The main window on the headless platform with its own KESTROV_HOME, its local core the
// scripted fake one when a test makes one.
namespace kestrov_ide::workspace::testing {

// The fake core's first step: it answers the client's handshake.
inline constexpr const char* HANDSHAKE = R"({"handshake": true})";

class WorkspaceTest : public ::testing::Test {
 protected:
  WorkspaceTest() : env_({{"KESTROV_HOME", home_.path().c_str()}}) {}
  ~WorkspaceTest() override {
    handle_.reset();
    if (core_) kestrov_kernel::run_test_task(io_, [core = core_]() { return core->stop(); });
    settle_command_runs();
    close_windows();
  }

  // Closes every window while the app still runs: the Workspace goes, its tasks are
  // cancelled and end on the UI executor. Left to the app's own end, a task whose wait
  // is woken then would stay queued for an executor that no longer runs.
  void close_windows() {
    for (const toolkit::AnyWindowHandle& window : app_->windows())
      (void)window.update(app_, [](toolkit::Window& w, toolkit::App&) { w.remove_window(); });
    for (int i = 0; i < 10; ++i) {
      app_.run_until_parked();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Lets the fake core's one-shot commands (sync, token) that are still running end, with
  // the login-shell read the first of them waits for, and their tasks, waiting on the UI
  // executor, finish; a task left suspended when the app goes would keep it alive for good.
  void settle_command_runs() {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (fake_core_children() && std::chrono::steady_clock::now() < deadline) {
      app_.run_until_parked();
      std::this_thread::sleep_for(5ms);
    }
    // The last run's end reaches its task through the I/O threads.
    for (int i = 0; i < 10; ++i) {
      app_.run_until_parked();
      std::this_thread::sleep_for(5ms);
    }
  }

  // Whether a child of this process runs the fake core or reads the login shell's variables.
  static bool fake_core_children() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
      for (const std::string& pid : split_words(read_proc_file(task.path() / "children"))) {
        // The child may end while it is looked at: its file then reads as empty.
        const std::string text = read_proc_file("/proc/" + pid + "/cmdline");
        if (text.find(KESTROV_FAKE_CORE) != std::string::npos ||
            text.find("__KESTROV_ENV_START__") != std::string::npos)
          return true;
      }
    }
    return false;
  }
  // A file of /proc read with plain reads: a process gone meanwhile makes the read fail,
  // which the C++ streams would throw for.
  static std::string read_proc_file(const std::filesystem::path& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
  }
  static std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }

  // Options for the fake core running `lines`, one JSON object a line. With `runs`, the
  // fake core appends a line to that file each time it starts.
  kestrov_ide_engine::core::CoreOptions fake_core_options(const std::vector<std::string>& lines,
                                                          const std::filesystem::path& runs = {}) {
    using namespace std::chrono_literals;
    const std::filesystem::path script = home_.path() / "core.jsonl";
    std::ofstream out(script);
    for (const std::string& line : lines) out << line << '\n';
    out.close();
    kestrov_ide_engine::core::CoreOptions options;
    options.core_path = KESTROV_FAKE_CORE;
    options.extra_env.emplace_back("FAKE_CORE_SCRIPT", script.string());
    if (!runs.empty()) options.extra_env.emplace_back("FAKE_CORE_RECORD", runs.string());
    options.initialize_timeout = 20s;
    options.stop_wait = 100ms;
    return options;
  }

  void make_core(const std::vector<std::string>& lines, const std::filesystem::path& runs = {}) {
    core_ = kestrov_ide_engine::core::CoreClient::create(
        io_.executor(), fake_core_options(lines, runs),
        kestrov_ide_engine::core::standard_core_message_mapping());
  }

  // A start on `folder`, the app's stores kept under the test's home.
  StartRequest start_in(std::filesystem::path folder) {
    StartRequest start;
    start.folder = std::move(folder);
    start.stores_folder = home_.path() / "ide";
    return start;
  }

  void open_window(StartRequest start) {
    auto opened =
        open_workspace_window_build(toolkit::WindowOptions().bounds({{0, 0}, {1200, 800}}), app_,
                                    WorkspaceStartData{.start = std::move(start), .core = core_});
    ASSERT_TRUE(opened.has_value());
    handle_.emplace(*opened);
    app_.run_until_parked();
  }

  // Runs `f(ws, cx)` or `f(ws, window, cx)` on the Workspace; empty once the window closed.
  template <class F>
  auto with(F&& f) {
    return handle_->update(app_, [&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      if constexpr (std::is_invocable_v<F&, Workspace&, Workspace::Cx&>) {
        return f(ws, cx);
      } else {
        return f(ws, window, cx);
      }
    });
  }

  // Whether the window shows a prompt.
  bool prompt_open() {
    return with([](Workspace&, toolkit::Window& window, Workspace::Cx&) {
             return widgets::has_prompt(window);
           })
        .value_or(false);
  }
  // Clicks answer `index` of the window's prompt, then lets its task run and draws.
  void click_prompt_answer(std::size_t index) {
    const toolkit::ElementRecord* button =
        with([&](Workspace&, toolkit::Window& window, Workspace::Cx&) {
          return window.find_element({"prompt-answer", index});
        }).value_or(nullptr);
    ASSERT_NE(button, nullptr);
    const toolkit::Bounds b = button->bounds;
    app_.simulate_click(*handle_, {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2});
    app_.run_until_parked();
    app_.draw_windows();
  }

  kestrov_kernel::TempDir home_;
  kestrov_kernel::ScopedEnv env_;
  kestrov_kernel::IoRuntime io_{2, "test-io"};
  toolkit::TestApp app_;
  std::shared_ptr<kestrov_ide_engine::core::CoreClient> core_;
  std::optional<toolkit::WindowHandle<Workspace>> handle_;
};

// The same window on the folder "project" of the test's home, for tests whose window stays
// open: `with` gives the function's result itself.
class ProjectWorkspaceTest : public WorkspaceTest {
 protected:
  ProjectWorkspaceTest() { std::filesystem::create_directories(project()); }

  std::filesystem::path project() const { return home_.path() / "project"; }

  template <class F>
  auto with(F f) {
    auto result = WorkspaceTest::with(f);
    EXPECT_TRUE(result.has_value()) << "the window closed";
    return *result;
  }
};

}  // namespace kestrov_ide::workspace::testing

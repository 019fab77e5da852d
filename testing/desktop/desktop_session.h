#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "testing/desktop/fake_window_manager.h"
#include "toolkit/app/app.h"
#include "toolkit/platform_sdl/x11_desktop_fixture.h"

// A real X server (Xvfb) with a stand-in window manager on it, and a user who plays the
// pointer through xdotool from a thread of their own while the app's loop runs on the
// test's.

namespace kestrov_desktop_tests {

using namespace std::chrono_literals;

// The X server of `X11Desktop`, with the stand-in window manager.
class DesktopSession : public toolkit::sdl::X11Desktop {
 protected:
  void SetUp() override {
    X11Desktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    manager.emplace();
    ASSERT_TRUE(manager->connected()) << "cannot reach the X server";
  }

  void TearDown() override {
    manager.reset();
    X11Desktop::TearDown();
  }

  std::optional<FakeWindowManager> manager;
};

// Plays the user: runs xdotool, and asks the app (on its thread) what it shows and saw.
class User {
 public:
  User(toolkit::AsyncApp async, toolkit::AnyWindowHandle window)
      : async_(std::move(async)), window_(window) {}

  // What `command` printed; it ends within ten seconds whatever happens.
  std::string shell(const std::string& command) {
    toolkit::sdl::Command running(command);
    while (!running.done()) std::this_thread::sleep_for(2ms);
    return running.output();
  }

  // `f(app)`, run on the app's thread; nothing when the app did not answer in time.
  template <class F>
  auto ask(F f) -> std::optional<decltype(f(std::declval<toolkit::App&>()))> {
    using Answer = decltype(f(std::declval<toolkit::App&>()));
    auto answer = std::make_shared<std::promise<Answer>>();
    auto future = answer->get_future();
    async_.post([answer, f](toolkit::App& app) { answer->set_value(f(app)); });
    if (future.wait_for(10s) != std::future_status::ready) return std::nullopt;
    return future.get();
  }

  // Asks until `holds(app)` does, for up to `limit`.
  template <class F>
  bool eventually(F holds, std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    do {
      if (ask(holds).value_or(false)) return true;
      std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // Waits until `holds()` does, for up to ten seconds.
  template <class F>
  bool until(F holds) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!holds()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  toolkit::AnyWindowHandle window() const { return window_; }

 private:
  toolkit::AsyncApp async_;
  toolkit::AnyWindowHandle window_;
};

}  // namespace kestrov_desktop_tests

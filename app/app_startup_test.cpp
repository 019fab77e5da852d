#include "app/app_startup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>

#include "app/actions/actions.h"
#include "app/kit/builtin_fonts.h"
#include "app/settings/state_saver.h"
#include "engine/core/core_client.h"
#include "kernel/async/io_runtime.h"
#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"

namespace kestrov_ide {
namespace {

using namespace std::chrono_literals;

struct BlankView {
  toolkit::AnyElement render(toolkit::Window&, toolkit::Context<BlankView>&) {
    return toolkit::div();
  }
};

TEST(AppStartupTest, BuiltInFontsAreTakenAndNoted) {
  toolkit::TestApp test;
  kit::BUILTIN_FONTS_LOADED = false;
  EXPECT_TRUE(load_builtin_fonts(test.app()));
  EXPECT_TRUE(kit::BUILTIN_FONTS_LOADED);
}

// The window's quit hook saves after ours was registered (the window opens later), yet the
// flush writes that save, and every core was asked to stop before the app ended.
TEST(AppStartupTest, QuitFlushesTheLastSaveAndStopsTheCores) {
  kestrov_kernel::TempDir home;
  kestrov_kernel::ScopedEnv env{{"KESTROV_HOME", home.path().c_str()}};
  kestrov_kernel::IoRuntime io;
  settings::StateSaver saver(io, settings::StateSaver::Options{.debounce = 10s});
  settings::ProcessStateSaver registered(saver);
  toolkit::TestApp test;

  auto core = kestrov_ide_engine::core::CoreClient::create(io.executor(), {});
  std::atomic<int> asked{0};
  stop_core_on_quit(test.app(), [&] {
    ++asked;
    return std::vector<CoreHandle>{core, nullptr};
  });
  std::move(test->on_app_quit([](toolkit::App&) -> kestrov_kernel::Task<void> {
    settings::PersistedUiState state;
    state.language = "vi";
    state.save();  // parked for 10 s unless the flush writes it
    return {};
  })).detach();

  test->quit();
  ASSERT_TRUE(test.run_until([&] { return test->has_quit(); }, 5s));
  EXPECT_EQ(asked.load(), 1);
  auto text = kestrov_kernel::read_file(home.path() / "ide" / "state.json");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("\"language\": \"vi\""), std::string::npos);
}

TEST(AppStartupTest, TheLastWindowClosingQuits) {
  toolkit::TestApp test;
  quit_when_no_windows(test.app());
  auto first = test.open_window<BlankView>(
      [](toolkit::Window&, toolkit::App& cx) { return cx.new_entity(BlankView{}); });
  auto second = test.open_window<BlankView>(
      [](toolkit::Window&, toolkit::App& cx) { return cx.new_entity(BlankView{}); });
  auto close = [&](toolkit::AnyWindowHandle window) {
    (void)test->update_window(window, [](toolkit::Window& w, toolkit::App&) { w.remove_window(); });
    test.run_until_parked();
  };
  close(first);
  EXPECT_FALSE(test->is_quitting());
  close(second);
  EXPECT_TRUE(test->is_quitting());
}

TEST(AppStartupTest, QuitActionQuitsWhateverHasTheFocus) {
  kestrov_kernel::TempDir home;
  kestrov_kernel::ScopedEnv env{{"KESTROV_HOME", home.path().c_str()}};
  toolkit::TestApp test;
  StartData data;
  // Registers the handlers and opens the main window, like the program does.
  app_startup(test.app(), std::move(data));
  test.run_until_parked();
  ASSERT_EQ(test->windows().size(), 1u);
  EXPECT_TRUE(test->dispatch_app_action(toolkit::BoxedAction(Quit{})));
  EXPECT_TRUE(test->is_quitting());
}

}  // namespace
}  // namespace kestrov_ide

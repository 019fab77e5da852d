#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "toolkit/app/test_app.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

using Log = std::vector<std::string>;

struct Palette {
  static constexpr std::string_view action_name = "workspace::TogglePalette";
};
struct Dismiss {
  static constexpr std::string_view action_name = "workspace::Dismiss";
};
struct Save {
  static constexpr std::string_view action_name = "workspace::Save";
};
struct Quit {
  static constexpr std::string_view action_name = "workspace::Quit";
};
struct Copy {
  static constexpr std::string_view action_name = "terminal::Copy";
};

const FocusHandle EDITOR = Window::focus_handle();
const FocusHandle TERMINAL = Window::focus_handle();

// The root view of a window shaped like the main one:
//
//   root    "Workspace"   handles Palette and Dismiss
//   ├ editor  "Editor"    focused by EDITOR, handles Save (capture: logs only)
//   └ dock
//     └ terminal "Terminal" focused by TERMINAL, handles Copy, takes unbound keys as input
struct Workspace {
  std::shared_ptr<Log> log;
  int renders = 0;

  void render(Window& window, Context<Workspace>&) {
    ++renders;
    auto log = this->log;
    auto& tree = window.dispatch_tree();
    tree.push_node();
    tree.set_key_context("Workspace");
    tree.on_action<Palette>([log](const Palette&, Window&, App&) { log->push_back("palette"); });
    tree.on_action<Dismiss>([log](const Dismiss&, Window&, App&) { log->push_back("dismiss"); });
    tree.on_action(typeid(Save), DispatchPhase::Capture,
                   [log](const BoxedAction&, Window&, App&) { log->push_back("saw save"); });
    {
      tree.push_node();
      tree.set_key_context("Editor");
      tree.set_focus_id(EDITOR.id());
      tree.on_action<Save>([log](const Save&, Window&, App&) { log->push_back("editor save"); });
      tree.pop_node();
    }
    {
      tree.push_node();
      tree.push_node();
      tree.set_key_context("Terminal");
      tree.set_focus_id(TERMINAL.id());
      tree.on_action<Copy>([log](const Copy&, Window&, App&) { log->push_back("copy"); });
      tree.on_key_down(DispatchPhase::Bubble, [log](const Keystroke& k, Window& w, App&) {
        log->push_back("terminal input " + k.unparse());
        w.stop_propagation();
      });
      tree.pop_node();
      tree.pop_node();
    }
    tree.pop_node();
  }
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    app->on_action<Quit>([log = log](const Quit&, App&) { log->push_back("quit"); });
    app->bind_keys({KeyBinding::of("ctrl-shift-p", Palette{}), KeyBinding::of("ctrl-k", Palette{}),
                    KeyBinding::of("escape", Dismiss{}, "Workspace"),
                    KeyBinding::of("ctrl-s", Save{})});
    app->bind_keys({KeyBinding::of("ctrl-shift-c", Copy{}, "Terminal")});
    std::vector<KeyBinding> freed;
    for (std::string_view keys : {"ctrl-k", "ctrl-s", "ctrl-q"}) {
      freed.push_back(KeyBinding::of(keys, NoAction{}, "Terminal"));
    }
    app->bind_keys(std::move(freed));
    // After the terminal's freed keys, as the program installs it: the context still wins.
    app->bind_keys({KeyBinding::of("ctrl-q", Quit{})});
    window = app.open_window<Workspace>(
        [log = log](Window&, App& cx) { return cx.new_entity(Workspace{log}); });
  }

  void focus(const FocusHandle& id) {
    ASSERT_TRUE(
        window->update(app, [&](Workspace&, Window& w, Context<Workspace>&) { w.focus(id); })
            .has_value());
  }
  Log take_log() { return std::exchange(*log, {}); }

  TestApp app;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::optional<WindowHandle<Workspace>> window;
};

TEST_F(WindowTest, TerminalFocusFreesKeysElsewhereTheyRunActions) {
  focus(TERMINAL);
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-k"));
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-q"));
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-shift-p"));
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-shift-c"));
  EXPECT_TRUE(app.simulate_keystroke(*window, "escape"));
  EXPECT_EQ(take_log(),
            (Log{"terminal input ctrl-k", "terminal input ctrl-q", "palette", "copy", "dismiss"}));

  focus(EDITOR);
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-k"));
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-q"));
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-s"));
  EXPECT_FALSE(app.simulate_keystroke(*window, "ctrl-shift-c")) << "bound only in the terminal";
  EXPECT_FALSE(app.simulate_keystroke(*window, "x")) << "unbound: text input";
  EXPECT_EQ(take_log(), (Log{"palette", "quit", "saw save", "editor save"}));
}

TEST_F(WindowTest, UserShortcutMovesThePaletteAndTheOtherDefaultStays) {
  app->bind_keys({KeyBinding::of("ctrl-k", NoAction{}), KeyBinding::of("ctrl-alt-p", Palette{})});
  focus(EDITOR);
  EXPECT_FALSE(app.simulate_keystroke(*window, "ctrl-k"));
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-alt-p"));
  EXPECT_TRUE(app.simulate_keystroke(*window, "ctrl-shift-p"));
  EXPECT_EQ(take_log(), (Log{"palette", "palette"}));
  auto shown = window->update(app, [&](Workspace&, Window& w, Context<Workspace>& cx) {
    return w.binding_for_action(Palette{}, cx)->keys();
  });
  EXPECT_EQ(*shown, "ctrl-alt-p");
}

TEST_F(WindowTest, ActionsGoDownThenUpTheFocusPathThenToTheApp) {
  focus(EDITOR);
  auto dispatch = [&](BoxedAction action) { return app->dispatch_action(action); };
  EXPECT_TRUE(dispatch(Save{}));
  EXPECT_TRUE(dispatch(Quit{})) << "no element handles it: the app-wide handler runs";
  EXPECT_EQ(take_log(), (Log{"saw save", "editor save", "quit"}));

  focus(TERMINAL);
  EXPECT_FALSE(dispatch(Save{})) << "the editor is off the focus path";
  EXPECT_FALSE(dispatch(NoAction{}));
  EXPECT_EQ(take_log(), (Log{"saw save"}));

  // A handler that lets the action go on: the next one up and then the app run too.
  app->on_action<Palette>([log = log](const Palette&, App& cx) {
    log->push_back("app palette");
    cx.propagate();
  });
  app->on_action<Palette>([log = log](const Palette&, App&) { log->push_back("last palette"); });
  const FocusHandle outer = app->focus_handle();
  ASSERT_TRUE(window
                  ->update(app,
                           [&](Workspace&, Window& w, Context<Workspace>&) {
                             w.dispatch_tree().push_node();
                             w.dispatch_tree().set_focus_id(outer.id());
                             w.dispatch_tree().on_action<Palette>(
                                 [log = log](const Palette&, Window& w, App&) {
                                   log->push_back("outer palette");
                                   w.propagate();
                                 });
                             w.dispatch_tree().pop_node();
                             w.focus(outer);
                           })
                  .has_value());
  EXPECT_TRUE(dispatch(Palette{}));
  EXPECT_EQ(take_log(), (Log{"outer palette", "app palette", "last palette"}));
}

TEST_F(WindowTest, UpdatesByHandleFailOnceTheWindowClosed) {
  auto root = window->root(app);
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(app->window_for(root->id()), AnyWindowHandle(*window));
  auto renders =
      window->update(app, [](Workspace& w, Window&, Context<Workspace>&) { return w.renders; });
  EXPECT_EQ(*renders, 1);

  std::vector<WindowId> closed;
  auto on_close = app->on_window_closed([&](App&, AnyWindowHandle h) { closed.push_back(h.id()); });
  app.window(*window).simulate_close_request();
  app.run_until_parked();
  EXPECT_EQ(closed, (std::vector<WindowId>{window->id()}));
  EXPECT_TRUE(app->windows().empty());

  auto after = window->update(app, [](Workspace&, Window&, Context<Workspace>&) {});
  ASSERT_FALSE(after.has_value());
  EXPECT_EQ(after.error().text, "window not found");
  EXPECT_EQ(app->window_for(root->id()).error().text, "entity has no current window");
  EXPECT_EQ(window->root(app).error().text, "window not found");
}

TEST_F(WindowTest, WindowTaskFindsTheWindowGoneAfterItClosed) {
  std::vector<std::string> results;
  auto redraw_later = [&](Duration after) {
    (void)window->update(app, [&](Workspace&, Window& w, Context<Workspace>& cx) {
      w.spawn(cx, [&results, after](AsyncWindowContext cx) -> boost::asio::awaitable<void> {
         co_await cx.timer(after);
         auto redrawn = cx.update([](Window& w, App&) { w.refresh(); });
         results.push_back(redrawn ? "redrawn" : redrawn.error().text);
       }).detach();
    });
  };
  redraw_later(10ms);
  redraw_later(50ms);
  app.advance_clock(20ms);
  app.window(*window).simulate_close_request();
  app.advance_clock(50ms);
  EXPECT_EQ(results, (std::vector<std::string>{"redrawn", "window not found"}));
}

TEST_F(WindowTest, OnlyEntitiesTheWindowDrewAskItForAFrame) {
  auto other = app->new_entity(int{0});
  auto root = *window->root(app);
  auto& platform_window = app.window(*window);
  auto requests = platform_window.frame_requests();

  other.update(app, [](int&, Context<int>& cx) { cx.notify(); });
  EXPECT_EQ(platform_window.frame_requests(), requests);
  root.update(app, [](Workspace&, Context<Workspace>& cx) {
    cx.notify();
    cx.notify();
  });
  EXPECT_EQ(platform_window.frame_requests(), requests + 1) << "one request until it draws";
  app.draw_windows();
  EXPECT_EQ(root.read(app).renders, 2);
  app.draw_windows();
  EXPECT_EQ(root.read(app).renders, 2) << "an idle window draws nothing";
}

TEST_F(WindowTest, ObserversSeeBoundsActivationAndAppearance) {
  struct Watcher {
    std::vector<std::string> seen;
    std::vector<Subscription> subscriptions;
  };
  AnyWindowHandle handle = *window;
  auto watcher = app->new_entity<Watcher>([&](Context<Watcher>& cx) {
    Watcher w;
    (void)app->update_window(handle, [&](Window& window, App&) {
      w.subscriptions.push_back(
          cx.observe_window_bounds(window, [](Watcher& w, Window& window, Context<Watcher>&) {
            w.seen.push_back("width " + std::to_string(int(window.size().width)));
          }));
      w.subscriptions.push_back(
          cx.observe_window_activation(window, [](Watcher& w, Window& window, Context<Watcher>&) {
            w.seen.push_back(window.is_active() ? "active" : "inactive");
          }));
      w.subscriptions.push_back(
          cx.observe_window_appearance(window, [](Watcher& w, Window& window, Context<Watcher>&) {
            w.seen.push_back(window.appearance() == WindowAppearance::Dark ? "dark" : "light");
          }));
    });
    return w;
  });
  int app_level = 0;
  auto app_observer = app->observe_window_bounds(handle, [&](Window&, App&) { ++app_level; });

  auto& platform_window = app.window(handle);
  platform_window.simulate_resize({{0, 0}, {900, 600}});
  platform_window.simulate_activation(false);
  platform_window.simulate_appearance(WindowAppearance::Dark);
  EXPECT_EQ(watcher.read(app).seen, (std::vector<std::string>{"width 900", "inactive", "dark"}));
  EXPECT_EQ(app->active_window(), std::nullopt);
  EXPECT_EQ(app_level, 1);

  auto weak = watcher.downgrade();
  { auto gone = std::move(watcher); }
  app.run_until_parked();
  ASSERT_TRUE(weak.is_released());
  platform_window.simulate_resize({{0, 0}, {700, 500}});  // its observers ended with it
  EXPECT_EQ(app_level, 2);
}

TEST_F(WindowTest, QuittingClosesTheWindowsAndRefusesUpdates) {
  std::vector<WindowId> closed;
  auto on_close = app->on_window_closed([&](App&, AnyWindowHandle h) { closed.push_back(h.id()); });
  app->quit();
  auto during = window->update(app, [](Workspace&, Window&, Context<Workspace>&) {});
  ASSERT_FALSE(during.has_value());
  EXPECT_EQ(during.error().text, "app is quitting");
  EXPECT_FALSE(
      app->open_window<Workspace>(WindowOptions(),
                                  [&](Window&, App& cx) { return cx.new_entity(Workspace{log}); })
          .has_value());
  app.run_until_parked();
  EXPECT_TRUE(app->has_quit());
  EXPECT_EQ(closed, (std::vector<WindowId>{window->id()}));
  EXPECT_TRUE(app.platform().quit_requested());
}

TEST_F(WindowTest, ClosingTheLastWindowCanQuitTheApp) {
  auto quit_when_no_windows = app->on_window_closed([](App& cx, AnyWindowHandle) {
    if (cx.windows().empty()) cx.quit();
  });
  auto second = app.open_window<Workspace>(
      [log = log](Window&, App& cx) { return cx.new_entity(Workspace{log}); });
  app.window(second).simulate_close_request();
  app.run_until_parked();
  EXPECT_FALSE(app->is_quitting()) << "the main window is still open";
  app.window(*window).simulate_close_request();
  app.run_until_parked();
  EXPECT_TRUE(app->has_quit());
  EXPECT_TRUE(app.platform().quit_requested());
}

TEST(Windows, OpeningFailsWithThePlatformsText) {
  TestApp app;
  app.platform().fail_next_window("no display");
  auto opened = app->open_window<Workspace>(WindowOptions().title("Main"), [](Window&, App& cx) {
    return cx.new_entity(Workspace{std::make_shared<Log>()});
  });
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error().text, "no display");
  EXPECT_TRUE(app->windows().empty());
}

TEST(Windows, TheRootViewsBuildSeesTheWindowAsThePlatformOpenedIt) {
  TestApp app;
  app.platform().set_appearance(WindowAppearance::Dark);
  std::optional<Bounds> bounds;
  bool active = false;
  std::optional<WindowAppearance> appearance;
  app.open_window<Workspace>(
      [&](Window& window, App& cx) {
        bounds = window.bounds();
        active = window.is_active();
        appearance = window.appearance();
        return cx.new_entity(Workspace{std::make_shared<Log>()});
      },
      WindowOptions().bounds({{10, 20}, {300, 200}}));
  EXPECT_EQ(bounds, (Bounds{{10, 20}, {300, 200}}));
  EXPECT_TRUE(active);
  EXPECT_EQ(appearance, WindowAppearance::Dark);
}

TEST(Windows, OptionsReachThePlatform) {
  TestApp app;
  auto display = *app->primary_display_bounds();
  auto bounds = Bounds::centered_in(display, {640, 64});
  auto handle = app.open_window<Workspace>(
      [](Window&, App& cx) { return cx.new_entity(Workspace{std::make_shared<Log>()}); },
      WindowOptions().bounds(bounds).kind(WindowKind::Floating).title("Ask").focus(false));
  auto& platform_window = app.window(handle);
  EXPECT_EQ(platform_window.bounds(), (Bounds{{640, 508}, {640, 64}}));
  EXPECT_EQ(platform_window.options().kind_, WindowKind::Floating);
  EXPECT_EQ(platform_window.title(), "Ask");
  EXPECT_EQ(app->active_window(), std::nullopt);
}

// UI state belongs to the UI thread. In debug builds an entry point of the app, of an entity
// or of a window called from another thread stops the program and names the entry point,
// instead of racing with the UI thread.
TEST(UiThreadDeathTest, EntryPointsCalledFromAnotherThreadStopTheProgram) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check exists in debug builds only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TestApp app;
  auto counter = app->new_entity(int{0});
  auto log = std::make_shared<Log>();
  auto handle =
      app.open_window<Workspace>([&](Window&, App& cx) { return cx.new_entity(Workspace{log}); });
  Window* window = nullptr;
  ASSERT_TRUE(app->update_window(handle, [&](Window& w, App&) { window = &w; }).has_value());
  auto keystroke = Keystroke::parse("ctrl-s").value();
  auto elsewhere = [](auto f) { std::thread(f).join(); };

  EXPECT_DEATH(elsewhere([&] { app->update([](App&) {}); }), "off its thread");
  EXPECT_DEATH(elsewhere([&] { (void)counter.update(app, [](int& n, Context<int>&) { ++n; }); }),
               "off its thread");
  EXPECT_DEATH(elsewhere([&] { window->dispatch_keystroke(keystroke, app); }), "off its thread");
  // The same calls on the UI thread go through.
  EXPECT_EQ(counter.update(app, [](int& n, Context<int>&) { return ++n; }), 1);
#endif
}

}  // namespace
}  // namespace toolkit

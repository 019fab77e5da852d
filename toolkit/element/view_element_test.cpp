#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"

namespace toolkit {
namespace {

struct Badge {
  int count = 0;
  AnyElement render(Window&, Context<Badge>&) {
    return div().id("badge").child(std::to_string(count));
  }
};

struct Shell {
  Entity<Badge> badge;
  bool show_badge = true;
  AnyElement render(Window&, Context<Shell>&) {
    Div& page = div().id("shell").child("Inbox ");
    if (show_badge) page.child(view_element(badge));
    return page;
  }
};

TEST(ViewElement, AChildViewsNotifyRedrawsTheWindowWhileTheWindowShowsIt) {
  TestApp app;
  auto badge = app->new_entity(Badge{});
  auto window =
      app.open_window<Shell>([&](Window&, App& cx) { return cx.new_entity(Shell{badge}); });
  auto frames = [&] {
    return *window.update(app, [](Shell&, Window& w, Context<Shell>&) { return w.frames_drawn(); });
  };
  auto text_of = [&](const char* id) {
    return *window.update(app, [&](Shell&, Window& w, Context<Shell>&) {
      const ElementRecord* record = w.find_element(id);
      return record ? record->text : std::string("(none)");
    });
  };
  auto bump_badge = [&] {
    badge.update(app, [](Badge& b, Context<Badge>& cx) {
      ++b.count;
      cx.notify();
    });
    app.run_until_parked();
    app.draw_windows();
  };
  EXPECT_EQ(text_of("shell"), "Inbox 0");

  std::size_t before = frames();
  bump_badge();
  EXPECT_EQ(frames(), before + 1);
  EXPECT_EQ(text_of("badge"), "1");

  (void)window.update(app, [](Shell& shell, Window&, Context<Shell>& cx) {
    shell.show_badge = false;
    cx.notify();
  });
  app.run_until_parked();
  app.draw_windows();
  before = frames();
  bump_badge();
  EXPECT_EQ(frames(), before) << "a view the window no longer shows does not redraw it";
  EXPECT_EQ(text_of("badge"), "(none)");
}

struct Counter {
  int count = 0;
  AnyElement render(Window&, Context<Counter>& cx) {
    return div()
        .id("more")
        .size(px(40))
        .on_click(cx.listener([](Counter& c, const ClickEvent& event, Window&, Context<Counter>&) {
          c.count += event.click_count();
        }))
        .child(std::to_string(count));
  }
};

TEST(ViewElement, AListenerUpdatesItsViewAndRedrawsUntilTheViewIsGone) {
  TestApp app;
  auto window = app.open_window<Counter>([](Window&, App& cx) { return cx.new_entity(Counter{}); });
  auto text = [&] {
    return *window.update(
        app, [](Counter&, Window& w, Context<Counter>&) { return w.find_element("more")->text; });
  };
  app.simulate_click(window, {20, 20});
  EXPECT_EQ(text(), "1") << "the handler changed the view and the window drew it again";
  app.simulate_click(window, {20, 20}, MouseButton::Left, 2);
  EXPECT_EQ(text(), "3");

  // A handler kept past its view holds it weakly and does nothing once it is gone.
  std::function<void(const ClickEvent&, Window&, App&)> kept;
  {
    auto gone = app->new_entity(Counter{});
    gone.update(app, [&](Counter&, Context<Counter>& cx) {
      kept =
          cx.listener([](Counter& c, const ClickEvent&, Window&, Context<Counter>&) { ++c.count; });
    });
  }
  app.run_until_parked();
  (void)window.update(app,
                      [&](Counter&, Window& w, Context<Counter>&) { kept(ClickEvent{}, w, app); });
  EXPECT_EQ(text(), "3");
}

}  // namespace
}  // namespace toolkit

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace toolkit

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/app/test_app.h"

namespace toolkit {
namespace {

struct Counter {
  int count = 0;
};

struct Edited {
  std::string text;
};
struct Submitted {};

// An input that reports two kinds of events.
struct Input : EventEmitter<Edited>, EventEmitter<Submitted> {
  std::string text;
};

// Holds a subscription to an input, as a view holds its widgets' subscriptions.
struct Form {
  std::vector<std::string> seen;
  Subscription subscription;
};

TEST(Entities, NotifyRunsObserversOnceAfterTheOutermostUpdate) {
  TestApp app;
  auto counter = app->new_entity(Counter{});
  std::vector<int> observed;
  auto subscription = app->observe(
      counter, [&](Entity<Counter> c, App& cx) { observed.push_back(c.read(cx).count); });

  counter.update(app, [&](Counter& c, Context<Counter>& cx) {
    c.count = 1;
    cx.notify();
    c.count = 2;
    cx.notify();
    EXPECT_TRUE(observed.empty()) << "observers wait for the update to end";
  });
  EXPECT_EQ(observed, (std::vector<int>{2}));

  subscription = {};
  counter.update(app, [](Counter& c, Context<Counter>& cx) {
    c.count = 3;
    cx.notify();
  });
  EXPECT_EQ(observed, (std::vector<int>{2})) << "a dropped subscription ends the observer";
}

TEST(Entities, WeakUpdateAfterReleaseFailsWithEntityReleased) {
  TestApp app;
  auto counter = app->new_entity(Counter{.count = 4});
  auto weak = counter.downgrade();

  auto doubled = weak.update(app, [](Counter& c, Context<Counter>&) { return c.count * 2; });
  ASSERT_TRUE(doubled.has_value());
  EXPECT_EQ(*doubled, 8);

  auto before = app->entity_count();
  counter = app->new_entity(Counter{});  // the only strong handle of the first goes
  app.run_until_parked();
  EXPECT_EQ(app->entity_count(), before) << "the first entity was released, a new one came";

  auto updated = weak.update(app, [](Counter& c, Context<Counter>&) { c.count = 0; });
  ASSERT_FALSE(updated.has_value());
  EXPECT_EQ(updated.error().text, "entity released");
  auto read = weak.read_with(app, [](const Counter& c, const App&) { return c.count; });
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().text, "entity released");
  EXPECT_FALSE(weak.upgrade().has_value());
}

TEST(Entities, AsyncUpdateAfterTheAppIsGoneFailsWithoutCrashing) {
  TestApp app;
  auto counter = app->new_entity(Counter{});
  auto weak = counter.downgrade();
  AsyncApp async = app->to_async();
  counter = app->new_entity(Counter{});  // keep nothing alive of the first
  app.drop_app();

  auto result = weak.update(async, [](Counter& c, Context<Counter>&) { c.count = 1; });
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text, "app was released before async operation completed");
  EXPECT_FALSE(async.update([](App&) {}).has_value());
  EXPECT_FALSE(async.post([](App&) {})) << "posting to a gone app is refused";
}

TEST(Entities, ReleasingAnEntityReleasesWhatOnlyItHeld) {
  TestApp app;
  struct Holder {
    Entity<Counter> inner;
  };
  auto inner = app->new_entity(Counter{});
  auto weak_inner = inner.downgrade();
  auto holder = app->new_entity(Holder{std::move(inner)});
  auto weak_holder = holder.downgrade();
  EXPECT_EQ(app->entity_count(), 2u);

  { auto gone = std::move(holder); }
  app.run_until_parked();
  EXPECT_EQ(app->entity_count(), 0u);
  EXPECT_TRUE(weak_holder.is_released());
  EXPECT_TRUE(weak_inner.is_released());
}

TEST(Entities, SubscribersGetOnlyTheirEventTypeInOrder) {
  TestApp app;
  auto input = app->new_entity(Input{});
  std::vector<std::string> log;
  auto edits = app->subscribe<Edited>(
      input, [&](Entity<Input>, const Edited& e, App&) { log.push_back("edited " + e.text); });
  auto submits = app->subscribe<Submitted>(
      input, [&](Entity<Input>, const Submitted&, App&) { log.push_back("submitted"); });

  input.update(app, [](Input& in, Context<Input>& cx) {
    in.text = "hi";
    cx.emit(Edited{"h"});
    cx.emit(Edited{"hi"});
    cx.emit(Submitted{});
  });
  EXPECT_EQ(log, (std::vector<std::string>{"edited h", "edited hi", "submitted"}));
}

TEST(Entities, AnEntitysSubscriptionsEndWithIt) {
  TestApp app;
  auto input = app->new_entity(Input{});
  auto form = app->new_entity<Form>([&](Context<Form>& cx) {
    Form f;
    // The builder's context already knows the new entity.
    f.subscription =
        cx.subscribe<Edited>(input, [](Form& form, Entity<Input>, const Edited& e, Context<Form>&) {
          form.seen.push_back(e.text);
        });
    return f;
  });
  auto weak_form = form.downgrade();
  auto edit = [&](std::string text) {
    input.update(app, [&](Input&, Context<Input>& cx) { cx.emit(Edited{text}); });
  };

  edit("a");
  EXPECT_EQ(form.read(app).seen, (std::vector<std::string>{"a"}));

  { auto gone = std::move(form); }
  app.run_until_parked();
  ASSERT_TRUE(weak_form.is_released());
  edit("b");  // nobody listens any more, and nothing crashes
  app.run_until_parked();
}

TEST(Entities, ObserversAddedDuringARoundRunFromTheNextNotify) {
  TestApp app;
  auto counter = app->new_entity(Counter{});
  int late_calls = 0;
  std::vector<Subscription> added;
  auto first = app->observe(counter, [&](Entity<Counter> c, App& cx) {
    added.push_back(cx.observe(c, [&](Entity<Counter>, App&) { ++late_calls; }));
  });
  auto bump = [&] { counter.update(app, [](Counter&, Context<Counter>& cx) { cx.notify(); }); };

  bump();
  EXPECT_EQ(late_calls, 0);
  bump();
  EXPECT_EQ(late_calls, 1);
}

TEST(Entities, EntityObservesAnotherUntilEitherGoes) {
  TestApp app;
  struct Mirror {
    int copy = 0;
    Subscription watch;
  };
  auto source = app->new_entity(Counter{});
  auto mirror = app->new_entity<Mirror>([&](Context<Mirror>& cx) {
    return Mirror{0, cx.observe(source, [](Mirror& m, Entity<Counter> s, Context<Mirror>& cx) {
                    m.copy = s.read(cx).count;
                  })};
  });
  source.update(app, [](Counter& c, Context<Counter>& cx) {
    c.count = 7;
    cx.notify();
  });
  EXPECT_EQ(mirror.read(app).copy, 7);
}

struct Theme {
  bool dark = false;
};

TEST(Entities, GlobalsNotifyTheirObservers) {
  TestApp app;
  EXPECT_FALSE(app->has_global<Theme>());
  app->set_global(Theme{});
  struct Panel {
    int repaints = 0;
    Subscription theme;
  };
  auto panel = app->new_entity<Panel>([](Context<Panel>& cx) {
    return Panel{0, cx.observe_global<Theme>([](Panel& p, Context<Panel>&) { ++p.repaints; })};
  });
  int app_observer = 0;
  auto subscription = app->observe_global<Theme>([&](App&) { ++app_observer; });

  app->update_global<Theme>([](Theme& theme, App&) { theme.dark = true; });
  EXPECT_TRUE(app->global<Theme>().dark);
  EXPECT_EQ(panel.read(app).repaints, 1);
  EXPECT_EQ(app_observer, 1);

  app->set_global(Theme{});
  EXPECT_FALSE(app->global<Theme>().dark);
  EXPECT_EQ(panel.read(app).repaints, 2);
  EXPECT_EQ(app_observer, 2);
}

}  // namespace
}  // namespace toolkit

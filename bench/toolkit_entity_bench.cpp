// Updating an entity and notifying it: the step every state change of a view ends with.
// Runs with no observer, with observers (views and models watching it) and with a window
// whose root view it is (the notify asks the window for a frame).

#include <benchmark/benchmark.h>

#include <vector>

#include "toolkit/app/test_app.h"

namespace {

using toolkit::App;
using toolkit::Context;
using toolkit::Entity;
using toolkit::Subscription;
using toolkit::TestApp;
using toolkit::Window;

struct Counter {
  long count = 0;
  void render(Window&, Context<Counter>&) {}
};

void BM_EntityUpdateAndNotify(benchmark::State& state) {
  TestApp app;
  auto counter = app->new_entity(Counter{});
  long observed = 0;
  std::vector<Subscription> observers;
  for (long i = 0; i < state.range(0); ++i) {
    observers.push_back(app->observe(counter, [&observed](Entity<Counter>, App&) { ++observed; }));
  }
  for (auto _ : state) {
    counter.update(app, [](Counter& c, Context<Counter>& cx) {
      ++c.count;
      cx.notify();
    });
  }
  benchmark::DoNotOptimize(observed);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EntityUpdateAndNotify)->Arg(0)->Arg(1)->Arg(16);

void BM_RootViewUpdateAndNotify(benchmark::State& state) {
  TestApp app;
  auto window = app.open_window<Counter>([](Window&, App& cx) { return cx.new_entity(Counter{}); });
  auto root = *window.root(app);
  for (auto _ : state) {
    root.update(app, [](Counter& c, Context<Counter>& cx) {
      ++c.count;
      cx.notify();
    });
    // The platform's next frame: the window draws once per notify here.
    app.window(window).simulate_frame();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RootViewUpdateAndNotify);

// Creating a short-lived entity and releasing it.
void BM_EntityCreateAndRelease(benchmark::State& state) {
  TestApp app;
  for (auto _ : state) {
    {
      auto entity = app->new_entity(Counter{});
      benchmark::DoNotOptimize(entity.id());
    }
    app.run_until_parked();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EntityCreateAndRelease);

}  // namespace

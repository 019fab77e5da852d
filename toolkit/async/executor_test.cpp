#include <gtest/gtest.h>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <atomic>
#include <chrono>
#include <expected>
#include <latch>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kernel/async/channel.h"
#include "kernel/async/io_runtime.h"
#include "kernel/async/oneshot.h"
#include "toolkit/app/application.h"
#include "toolkit/app/test_app.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;
using boost::asio::awaitable;

TEST(Executors, TimersFireAtTheirInstantInDeadlineOrder) {
  TestApp app;
  std::vector<std::string> fired;
  auto start = app->now();
  auto at = [&](std::string name, Duration delay) {
    app->spawn([&fired, &app, start, name, delay](AsyncApp cx) -> awaitable<void> {
         co_await cx.timer(delay);
         fired.push_back(name + "@" + std::to_string((app->now() - start) / 1ms));
       })
        .detach();
  };
  at("debounce", 500ms);
  at("follow", 32ms);
  at("copied", 1600ms);
  at("tie-a", 250ms);
  at("tie-b", 250ms);
  app.run_until_parked();

  app.advance_clock(249ms);
  EXPECT_EQ(fired, (std::vector<std::string>{"follow@32"}));
  app.advance_clock(1ms);
  app.advance_clock(2s);
  EXPECT_EQ(fired, (std::vector<std::string>{"follow@32", "tie-a@250", "tie-b@250", "debounce@500",
                                             "copied@1600"}));
}

TEST(Executors, DroppedTaskNeverRunsItsContinuation) {
  TestApp app;
  int continued = 0;
  auto task = app->spawn([&](AsyncApp cx) -> awaitable<void> {
    co_await cx.timer(100ms);
    ++continued;
  });
  app.run_until_parked();
  ASSERT_TRUE(app->dispatcher().next_deadline().has_value());

  task = {};
  app.run_until_parked();  // the cancellation reaches the task on the UI thread
  EXPECT_FALSE(app->dispatcher().next_deadline().has_value())
      << "cancelling removes the timer the task waited on";
  app.advance_clock(1s);
  EXPECT_EQ(continued, 0);
}

TEST(Executors, CancelledTaskDropsAResultThatIsAlreadyOnItsWay) {
  TestApp app;
  int continued = 0;
  std::optional<Task<void>> task = app->spawn([&](AsyncApp cx) -> awaitable<void> {
    co_await cx.timer(10ms);
    ++continued;
  });
  app.run_until_parked();
  // The timer fires and queues the resumption; the handle goes before it runs.
  app.platform().virtual_clock().advance(10ms);
  app->dispatcher().run_ready();  // fires the timer: the resumption is queued
  task.reset();
  app.run_until_parked();
  EXPECT_EQ(continued, 0);
}

TEST(Executors, ReplacingATaskHandleDebounces) {
  TestApp app;
  struct Saver {
    int saves = 0;
    Task<void> pending;
  };
  auto saver = app->new_entity(Saver{});
  auto edit = [&] {
    saver.update(app, [](Saver& s, Context<Saver>& cx) {
      s.pending = cx.spawn([](WeakEntity<Saver> self, AsyncApp cx) -> awaitable<void> {
        co_await cx.timer(500ms);
        (void)self.update(cx, [](Saver& s, Context<Saver>&) { ++s.saves; });
      });
    });
  };
  edit();
  app.advance_clock(200ms);
  edit();
  app.advance_clock(400ms);
  edit();
  app.advance_clock(499ms);
  EXPECT_EQ(saver.read(app).saves, 0);
  app.advance_clock(1ms);
  EXPECT_EQ(saver.read(app).saves, 1);
}

TEST(Executors, TaskResultFeedsAnotherTask) {
  TestApp app;
  auto producer = app->spawn([](AsyncApp cx) -> awaitable<std::string> {
    co_await cx.timer(50ms);
    co_return "ready";
  });
  std::string got;
  app->spawn([&got, producer = std::move(producer)](AsyncApp) mutable -> awaitable<void> {
       got = (co_await producer.join()).value();
     })
      .detach();
  app.advance_clock(50ms);
  EXPECT_EQ(got, "ready");
}

TEST(Executors, TaskUpdatesAReleasedEntityWithAnErrorValue) {
  TestApp app;
  std::optional<AppError> error;
  auto counter = app->new_entity(int{0});
  app->spawn([&error, weak = counter.downgrade()](AsyncApp cx) -> awaitable<void> {
       co_await cx.timer(10ms);
       auto result = weak.update(cx, [](int& value, Context<int>&) { ++value; });
       if (!result) error = result.error();
     })
      .detach();
  counter = app->new_entity(int{0});
  app.advance_clock(10ms);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->text, "entity released");
}

TEST(Executors, BackgroundJobResultComesBackOnTheUiThread) {
  TestApp app;
  auto ui = std::this_thread::get_id();
  std::thread::id job_thread;
  std::thread::id resumed_on;
  int value = 0;
  app->spawn([&](AsyncApp cx) -> awaitable<void> {
       auto job = cx.background_spawn([&] {
         job_thread = std::this_thread::get_id();
         return 41 + 1;
       });
       value = (co_await job.join()).value();
       resumed_on = std::this_thread::get_id();
     })
      .detach();
  app.run_until_parked();
  EXPECT_EQ(value, 42);
  EXPECT_NE(job_thread, ui);
  EXPECT_EQ(resumed_on, ui);
}

TEST(Executors, BackgroundJobDroppedBeforeItStartsIsSkipped) {
  TestApp app(/*background_threads=*/1);
  std::latch release(1);
  std::atomic<int> ran{0};
  auto blocker = app->background_spawn([&] { release.wait(); });
  auto skipped = app->background_spawn([&] { ++ran; });
  skipped = {};
  release.count_down();
  app.run_until_parked();
  EXPECT_TRUE(blocker.is_finished());
  EXPECT_EQ(ran.load(), 0);
}

TEST(Executors, PostsFromOtherThreadsRunOnTheUiThreadInOrder) {
  TestApp app;
  auto ui = std::this_thread::get_id();
  std::vector<std::pair<char, int>> order;
  bool all_on_ui = true;
  AsyncApp async = app->to_async();
  auto produce = [&, async](char producer) {
    for (int i = 0; i < 100; ++i) {
      async.post([&, producer, i](App&) {
        all_on_ui = all_on_ui && std::this_thread::get_id() == ui;
        order.emplace_back(producer, i);
      });
    }
  };
  std::thread a(produce, 'a');
  std::thread b(produce, 'b');
  a.join();
  b.join();
  ASSERT_TRUE(app.run_until([&] { return order.size() == 200; }));
  EXPECT_TRUE(all_on_ui);
  int next_a = 0;
  int next_b = 0;
  for (auto [producer, i] : order) EXPECT_EQ(i, producer == 'a' ? next_a++ : next_b++);
}

// A platform whose loop sleeps in the window system (not on the dispatcher) must be
// woken by every post from another thread.
TEST(Executors, PostFromAnotherThreadWakesThePlatform) {
  struct WakeCounter : TestPlatform {
    std::atomic<int> wakes{0};
    void wake() override { ++wakes; }
  };
  auto platform = std::make_shared<WakeCounter>();
  AppOptions options;
  options.platform = platform;
  auto app = App::create(std::move(options));
  bool ran = false;
  std::thread poster([async = app->to_async(), &ran] { async.post([&ran](App&) { ran = true; }); });
  poster.join();
  EXPECT_EQ(platform->wakes.load(), 1);
  app->dispatcher().run_ready();
  EXPECT_TRUE(ran);
}

TEST(Executors, ChannelFromAWorkerDeliversInOrderThenEnds) {
  TestApp app;
  auto ui = std::this_thread::get_id();
  auto [tx, rx] = kestrov_kernel::make_channel<int>();
  std::vector<int> received;
  bool ended = false;
  bool all_on_ui = true;
  app->spawn([&, rx = std::move(rx)](AsyncApp) mutable -> awaitable<void> {
       while (auto item = co_await rx.recv()) {
         all_on_ui = all_on_ui && std::this_thread::get_id() == ui;
         received.push_back(*item);
       }
       ended = true;
     })
      .detach();
  app.run_until_parked();
  std::thread worker([tx = std::move(tx)] {
    for (int i = 0; i < 500; ++i) tx.send(i);
  });
  worker.join();
  ASSERT_TRUE(app.run_until([&] { return ended; }));
  ASSERT_EQ(received.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(received[i], i);
  EXPECT_TRUE(all_on_ui);
}

TEST(Executors, ChannelSendFailsOnceTheConsumerIsGone) {
  TestApp app;
  auto [tx, rx] = kestrov_kernel::make_channel<std::string>();
  auto consumer = app->spawn([rx = std::move(rx)](AsyncApp) mutable -> awaitable<void> {
    while (co_await rx.recv()) {
    }
  });
  app.run_until_parked();
  EXPECT_TRUE(tx.send("while the consumer waits"));
  app.run_until_parked();
  consumer = {};
  app.run_until_parked();
  EXPECT_FALSE(tx.send("after it was cancelled"));
}

static_assert(boost::asio::execution::executor<ForegroundExecutor>);

// Engine code may hold the UI thread's executor as Asio's polymorphic one.
TEST(Executors, ForegroundExecutorServesAsAnAsioExecutor) {
  TestApp app;
  kestrov_kernel::IoRuntime io;
  boost::asio::any_io_executor ui_executor = app->foreground_executor();
  auto ui = std::this_thread::get_id();
  std::atomic<bool> done{false};
  bool ran_on_ui = false;
  boost::asio::post(io.executor(), [&, ui_executor] {
    boost::asio::post(ui_executor, [&] {
      ran_on_ui = std::this_thread::get_id() == ui;
      done = true;
    });
  });
  ASSERT_TRUE(app.run_until([&] { return done.load(); }));
  EXPECT_TRUE(ran_on_ui);
}

// The engine's calls run on the I/O runtime; a UI task awaits them and goes on on the
// UI thread, whichever way the call is awaited.
TEST(Executors, UiTaskAwaitsTheIoRuntimeAndContinuesOnTheUiThread) {
  TestApp app;
  kestrov_kernel::IoRuntime io;
  auto ui = std::this_thread::get_id();
  auto on_ui = [ui] { return std::this_thread::get_id() == ui ? "ui" : "elsewhere"; };
  std::vector<std::string> steps;
  std::vector<int> events;
  bool done = false;

  app->spawn([&](AsyncApp) -> awaitable<void> {
       auto call = kestrov_kernel::spawn(io.executor(), [&io]() -> awaitable<std::string> {
         co_return io.running_in_this_thread() ? "io" : "elsewhere";
       });
       auto ran_on = co_await call.join();
       steps.push_back("call on " + ran_on.value() + ", back on " + on_ui());

       auto spawned = co_await boost::asio::co_spawn(
           io.executor(), [&io]() -> awaitable<bool> { co_return io.running_in_this_thread(); },
           boost::asio::use_awaitable);
       steps.push_back(std::string(spawned ? "co_spawn on io" : "co_spawn elsewhere") +
                       ", back on " + on_ui());

       boost::asio::steady_timer timer(io.context(), 1ms);
       co_await timer.async_wait(boost::asio::use_awaitable);
       steps.push_back(std::string("io timer, back on ") + on_ui());

       // Engine events through the kernel's channel, sent from the runtime's threads.
       auto [tx, rx] = kestrov_kernel::make_channel<int>();
       boost::asio::post(io.executor(), [tx = std::move(tx)] {
         for (int i = 0; i < 50; ++i) tx.send(i);
       });
       while (auto event = co_await rx.recv()) {
         if (std::this_thread::get_id() != ui) steps.push_back("event elsewhere");
         events.push_back(*event);
       }
       done = true;
     })
      .detach();

  ASSERT_TRUE(app.run_until([&] { return done; }));
  EXPECT_EQ(steps, (std::vector<std::string>{"call on io, back on ui", "co_spawn on io, back on ui",
                                             "io timer, back on ui"}));
  ASSERT_EQ(events.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(events[i], i);
}

TEST(Executors, DroppedTaskIsNotResumedByAnAnswerFromAnotherThread) {
  TestApp app;
  // An answer that the engine sends from its own thread.
  auto [answer, answered] = kestrov_kernel::make_oneshot<int>();
  bool continued = false;
  auto task = app->spawn([&continued, answered = std::move(answered)](AsyncApp) -> awaitable<void> {
    (void)co_await answered.wait();
    continued = true;
  });
  app.run_until_parked();
  task = {};
  std::thread engine([&answer] { (void)answer.send(42); });
  engine.join();
  app.run_until_parked();
  EXPECT_FALSE(continued);
}

// A UI task's exception ends that task only: whoever joins it gets a failed result with the
// exception's text, and the UI thread goes on.
TEST(Executors, ExceptionInAUiTaskBecomesAFailedResult) {
  TestApp app;
  auto failing = app->spawn([](AsyncApp cx) -> awaitable<int> {
    co_await cx.timer(10ms);
    throw std::runtime_error("the index is corrupt");
  });
  std::optional<std::expected<int, TaskError>> joined;
  app->spawn([&joined, &failing](AsyncApp) -> awaitable<void> { joined = co_await failing.join(); })
      .detach();
  app.advance_clock(10ms);
  ASSERT_TRUE(joined.has_value());
  ASSERT_FALSE(joined->has_value());
  EXPECT_EQ(joined->error().kind, TaskError::Kind::Failed);
  EXPECT_EQ(joined->error().message, "the index is corrupt");
}

TEST(Executors, QuitAwaitsTheHandlersTasks) {
  TestApp app;
  std::vector<std::string> log;
  auto flush = app->on_app_quit([&](App& cx) {
    log.push_back("handler");
    return cx.spawn([&](AsyncApp cx) -> awaitable<void> {
      co_await cx.timer(1200ms);
      log.push_back("core stopped");
    });
  });
  app->quit();
  app.run_until_parked();
  EXPECT_FALSE(app.platform().quit_requested()) << "the handler's task is still running";
  app.advance_clock(1200ms);
  EXPECT_EQ(log, (std::vector<std::string>{"handler", "core stopped"}));
  EXPECT_TRUE(app.platform().quit_requested());
}

// The quit handler's work may run on the I/O runtime (stopping the agent core); the app
// ends once it is done.
TEST(Executors, QuitAwaitsWorkOnTheIoRuntime) {
  TestApp app;
  kestrov_kernel::IoRuntime io;
  std::vector<std::string> log;
  auto stop_core = app->on_app_quit([&](App&) -> awaitable<void> {
    log.push_back("flushed");
    bool on_io = co_await boost::asio::co_spawn(
        io.executor(), [&io]() -> awaitable<bool> { co_return io.running_in_this_thread(); },
        boost::asio::use_awaitable);
    log.push_back(on_io ? "core stopped on io" : "core stopped elsewhere");
  });
  app->quit();
  ASSERT_TRUE(app.run_until([&] { return app.platform().quit_requested(); }));
  EXPECT_EQ(log, (std::vector<std::string>{"flushed", "core stopped on io"}));
}

TEST(Executors, QuitGivesUpOnHandlersAfterTheBound) {
  TestApp app;
  app->set_quit_timeout(3s);
  bool continued = false;
  struct Workspace {
    Subscription quit_hook;
  };
  auto workspace = app->new_entity<Workspace>([&](Context<Workspace>& cx) {
    return Workspace{cx.on_app_quit([&](Workspace&, Context<Workspace>& cx) {
      return cx.spawn([&](WeakEntity<Workspace>, AsyncApp cx) -> awaitable<void> {
        co_await cx.timer(1h);
        continued = true;
      });
    })};
  });
  app->quit();
  app.advance_clock(2999ms);
  EXPECT_FALSE(app.platform().quit_requested());
  app.advance_clock(1ms);
  EXPECT_TRUE(app.platform().quit_requested());
  app.advance_clock(2h);
  EXPECT_FALSE(continued);
}

TEST(Executors, HeadlessLoopRunsTimersAndQuitsFromAnotherThread) {
  auto platform = std::make_shared<HeadlessPlatform>();
  std::vector<std::string> log;
  std::thread quitter;
  Application(platform).run([&](App& cx) {
    cx.spawn([&log, &quitter](AsyncApp cx) -> awaitable<void> {
        co_await cx.timer(1ms);
        log.push_back("timer");
        // Another thread asks the loop, which sleeps, to quit.
        quitter = std::thread([cx] { cx.post([](App& app) { app.quit(); }); });
      }).detach();
  });
  quitter.join();
  EXPECT_EQ(log, (std::vector<std::string>{"timer"}));
  EXPECT_TRUE(platform->quit_requested());
}

}  // namespace
}  // namespace toolkit

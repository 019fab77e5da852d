#include "engine/core/random_race.h"

#include <gtest/gtest.h>

#include "kernel/async/channel.h"
#include "kernel/async/testing_async.h"
#include "kernel/async/watch.h"

namespace kestrov_ide_engine::core {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

asio::awaitable<int> ready(int value) {
  co_return value;
}

asio::awaitable<void> ready_void() {
  co_return;
}

asio::awaitable<void> never() {
  co_await kestrov_kernel::pause(1h);
}

class RandomRaceTest : public kestrov_kernel::RuntimeTest {};

TEST_F(RandomRaceTest, ReadyBranchesWinInTurnAndNoValueIsDropped) {
  std::array<int, 3> wins{};
  for (int i = 0; i < 200; ++i) {
    auto outcome = run([] { return race_from_random_start(ready(1), ready(2), ready_void()); });
    ASSERT_LT(outcome.chosen, 3u);
    ++wins[outcome.chosen];
    // All three were ready: each one's value is there, whichever won.
    EXPECT_EQ(outcome.template value<0>(), 1);
    EXPECT_EQ(outcome.template value<1>(), 2);
    EXPECT_TRUE(std::get<2>(outcome.completed).has_value());
  }
  for (int count : wins) EXPECT_GT(count, 0);
}

TEST_F(RandomRaceTest, TheOnlyReadyBranchWinsAndTheOthersAreCancelled) {
  for (int i = 0; i < 20; ++i) {
    auto outcome = run([] { return race_from_random_start(never(), ready(7), never()); });
    EXPECT_EQ(outcome.chosen, 1u);
    EXPECT_EQ(outcome.template value<1>(), 7);
    EXPECT_FALSE(std::get<0>(outcome.completed).has_value());
    EXPECT_FALSE(std::get<2>(outcome.completed).has_value());
  }
}

TEST_F(RandomRaceTest, AQueuedMessageRacingAStopIsNeverLost) {
  bool stop_won = false;
  bool message_won = false;
  for (int i = 0; i < 200; ++i) {
    auto channel = kestrov_kernel::make_channel<int>();
    channel.first.send(42);
    auto& receiver = channel.second;
    kestrov_kernel::Watch<bool> stop(true);
    auto stop_receiver = stop.subscribe();
    auto outcome = run([&]() -> asio::awaitable<RaceOutcome<std::optional<int>, bool>> {
      auto wait_stop = [](kestrov_kernel::WatchReceiver<bool> flag) -> asio::awaitable<bool> {
        co_return flag.get();
      };
      auto raced = co_await race_from_random_start(receiver.recv(), wait_stop(stop_receiver));
      co_return raced;
    });
    (outcome.chosen == 0 ? message_won : stop_won) = true;
    // The message is either in the outcome or still queued, exactly once.
    int seen = 0;
    if (auto& got = std::get<0>(outcome.completed); got && *got == 42) ++seen;
    if (receiver.try_recv() == 42) ++seen;
    EXPECT_EQ(seen, 1);
  }
  EXPECT_TRUE(stop_won);
  EXPECT_TRUE(message_won);
}

asio::awaitable<int> failing() {
  throw std::runtime_error("broken branch");
  co_return 0;
}

TEST_F(RandomRaceTest, AFailureOfTheOnlyEndedBranchIsTheRaces) {
  auto failed = run([]() -> asio::awaitable<std::string> {
    try {
      co_await race_from_random_start(failing(), never());
    } catch (const std::runtime_error& error) {
      co_return error.what();
    }
    co_return "no failure";
  });
  EXPECT_EQ(failed, "broken branch");
}

}  // namespace
}  // namespace kestrov_ide_engine::core

#include "kernel/async/race.h"

#include <gtest/gtest.h>

#include <boost/asio/multiple_exceptions.hpp>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "kernel/async/testing_async.h"

namespace kestrov_kernel {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

asio::awaitable<int> ready(int value) {
  co_return value;
}

asio::awaitable<std::string> ready_text(std::string text) {
  co_return text;
}

asio::awaitable<void> never() {
  co_await pause(1h);
}

asio::awaitable<int> never_int() {
  co_await pause(1h);
  co_return 0;
}

asio::awaitable<int> failing() {
  throw std::runtime_error("broken branch");
  co_return 0;
}

class RaceTest : public RuntimeTest {};

TEST_F(RaceTest, EitherGivesTheFirstToSucceedAndCancelsTheOther) {
  // Both ready: the one launched first wins.
  auto both = run([] { return either(ready(1), ready_text("two")); });
  ASSERT_EQ(both.index(), 0u);
  EXPECT_EQ(std::get<0>(both), 1);

  auto second = run([] { return either(never(), ready_text("two")); });
  ASSERT_EQ(second.index(), 1u);
  EXPECT_EQ(std::get<1>(second), "two");

  // A failure does not decide the race while the other branch can still succeed.
  auto after_failure = run([] { return either(failing(), ready_text("two")); });
  ASSERT_EQ(after_failure.index(), 1u);
  EXPECT_EQ(std::get<1>(after_failure), "two");
}

TEST_F(RaceTest, EitherFailsWithTheFirstFailureWhenBothFail) {
  auto text = run([]() -> asio::awaitable<std::string> {
    try {
      co_await either(failing(), failing());
    } catch (const asio::multiple_exceptions& failure) {
      try {
        std::rethrow_exception(failure.first_exception());
      } catch (const std::runtime_error& error) {
        co_return error.what();
      }
    }
    co_return "no failure";
  });
  EXPECT_EQ(text, "broken branch");
}

TEST_F(RaceTest, TheFirstToEndWinsEvenWhenItFailed) {
  auto text = run([]() -> asio::awaitable<std::string> {
    std::optional<int> failed;
    std::optional<std::monostate> waited;
    std::vector<asio::awaitable<void>> branches;
    branches.push_back(into_slot<int>(failing(), failed));
    branches.push_back(into_slot<void>(never(), waited));
    try {
      co_await race_branches(std::move(branches), 0, RaceEnd::FirstToEnd);
    } catch (const std::runtime_error& error) {
      co_return error.what();
    }
    co_return "no failure";
  });
  EXPECT_EQ(text, "broken branch");
}

TEST_F(RaceTest, BothGivesBothValuesAndAFailureCancelsTheOther) {
  auto values = run([] { return both(ready(1), ready_text("two")); });
  EXPECT_EQ(values, std::tuple(1, std::string("two")));

  // The waiting branch is cancelled, or this would wait for an hour.
  auto text = run([]() -> asio::awaitable<std::string> {
    try {
      co_await both(failing(), never_int());
    } catch (const asio::multiple_exceptions& failure) {
      try {
        std::rethrow_exception(failure.first_exception());
      } catch (const std::runtime_error& error) {
        co_return error.what();
      }
    } catch (const std::runtime_error& error) {
      co_return error.what();
    }
    co_return "no failure";
  });
  EXPECT_EQ(text, "broken branch");
}

}  // namespace
}  // namespace kestrov_kernel

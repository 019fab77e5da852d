#pragma once

// Racing waits of different kinds. Each branch stores its own value, so the group of spawned
// coroutines that runs the branches is the same for every race and is compiled once (race.cpp)
// instead of for every combination of branch types.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <boost/asio/awaitable.hpp>

namespace kestrov_kernel {

// What a branch yields; a branch without a value yields std::monostate.
template <class T>
using RaceValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

enum class RaceEnd : std::uint8_t {
  // The first branch to end wins, whether it failed or not; its failure is rethrown.
  FirstToEnd,
  // The first branch to succeed wins; a failed branch does not stop the others. When all fail,
  // the race throws boost::asio::experimental::multiple_exceptions holding the first failure,
  // as `a || b` of Asio's awaitable operators does.
  FirstToSucceed,
  // Every branch ends unless one fails first, which cancels the others. One failure is
  // rethrown; several give boost::asio::experimental::multiple_exceptions holding the failure
  // of the first launched, as `a && b` of Asio's awaitable operators does.
  AllUnlessOneFails,
};

// Runs the branches launched in turn from `start` (start, start + 1, ... wrapping round): of
// several ready at once, the one launched first ends first. Once the race is decided the others
// are cancelled, and it returns when every branch has ended: the position of the winner (of the
// last to end, when all had to end).
boost::asio::awaitable<std::size_t> race_branches(
    std::vector<boost::asio::awaitable<void>> branches, std::size_t start, RaceEnd end);

// Runs a branch and keeps its value in `slot`, which must outlive the race.
template <class T>
boost::asio::awaitable<void> into_slot(boost::asio::awaitable<T> branch,
                                       std::optional<RaceValue<T>>& slot) {
  if constexpr (std::is_void_v<T>) {
    co_await std::move(branch);
    slot.emplace();
  } else {
    slot.emplace(co_await std::move(branch));
  }
}

// The first of two waits to succeed, launched in the order given; the other is cancelled. What
// `a || b` of Asio's awaitable operators gives, for a fraction of its cost to compile.
template <class T, class U>
boost::asio::awaitable<std::variant<RaceValue<T>, RaceValue<U>>> either(
    boost::asio::awaitable<T> a, boost::asio::awaitable<U> b) {
  std::optional<RaceValue<T>> first;
  std::optional<RaceValue<U>> second;
  std::vector<boost::asio::awaitable<void>> branches;
  branches.reserve(2);
  branches.push_back(into_slot<T>(std::move(a), first));
  branches.push_back(into_slot<U>(std::move(b), second));
  const std::size_t won = co_await race_branches(std::move(branches), 0, RaceEnd::FirstToSucceed);
  if (won == 0)
    co_return std::variant<RaceValue<T>, RaceValue<U>>(std::in_place_index<0>, std::move(*first));
  co_return std::variant<RaceValue<T>, RaceValue<U>>(std::in_place_index<1>, std::move(*second));
}

// Both waits, run side by side; a failure of either cancels the other. What `a && b` of Asio's
// awaitable operators gives for two waits with values.
template <class T, class U>
boost::asio::awaitable<std::tuple<T, U>> both(boost::asio::awaitable<T> a,
                                              boost::asio::awaitable<U> b) {
  static_assert(!std::is_void_v<T> && !std::is_void_v<U>, "both() takes waits with values");
  std::optional<T> first;
  std::optional<U> second;
  std::vector<boost::asio::awaitable<void>> branches;
  branches.reserve(2);
  branches.push_back(into_slot<T>(std::move(a), first));
  branches.push_back(into_slot<U>(std::move(b), second));
  co_await race_branches(std::move(branches), 0, RaceEnd::AllUnlessOneFails);
  co_return std::tuple<T, U>(std::move(*first), std::move(*second));
}

}  // namespace kestrov_kernel

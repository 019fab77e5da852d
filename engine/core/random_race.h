#pragma once

// Racing a few waits of different kinds, the way a select with a random start does: the
// branches are started in turn from one drawn at random, so when several are ready at once the
// first started wins, and no branch always wins a tie. The first branch to end wins and the
// others are cancelled; a value that another branch took before its cancellation is handed back
// beside the winner's, never dropped.

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <random>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/deferred.hpp>
#include <boost/asio/experimental/parallel_group.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace kestrov_ide_engine::core {

// What a branch yields; a branch without a value yields std::monostate.
template <class T>
using RaceValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class... T>
struct RaceOutcome {
  std::size_t chosen = 0;  // the branch that won, by its position in the call
  // Every branch that completed, the chosen one among them; the others were cancelled.
  std::tuple<std::optional<RaceValue<T>>...> completed;

  // The value of branch I (the chosen one, or another that completed).
  template <std::size_t I>
  auto& value() {
    return *std::get<I>(completed);
  }
};

namespace race_detail {

// The start of the next check; any fair choice serves.
inline std::size_t random_start(std::size_t branches) {
  thread_local std::minstd_rand engine{std::random_device{}()};
  return std::uniform_int_distribution<std::size_t>(0, branches - 1)(engine);
}

template <class T>
using Branch = boost::asio::awaitable<std::optional<RaceValue<T>>>;

// Held in an optional, so that a branch's value need not be default-constructible.
template <class T>
Branch<T> as_value(boost::asio::awaitable<T> branch) {
  if constexpr (std::is_void_v<T>) {
    co_await std::move(branch);
    co_return std::monostate{};
  } else {
    RaceValue<T> value = co_await std::move(branch);
    co_return std::optional<RaceValue<T>>(std::move(value));
  }
}

// Runs the branches with branch Start launched first, then Start + 1, and so on: when several
// are ready at once, the one launched first completes first.
template <std::size_t Start, class... T, std::size_t... K>
boost::asio::awaitable<RaceOutcome<T...>> race_rotated(std::tuple<Branch<T>...> branches,
                                                       std::index_sequence<K...>) {
  constexpr std::size_t N = sizeof...(T);
  auto executor = co_await boost::asio::this_coro::executor;
  auto group = boost::asio::experimental::make_parallel_group(boost::asio::co_spawn(
      executor, std::move(std::get<(Start + K) % N>(branches)), boost::asio::deferred)...);
  // (completion order, then an exception and a value per launched branch)
  auto results = co_await group.async_wait(boost::asio::experimental::wait_for_one(),
                                           boost::asio::use_awaitable);
  RaceOutcome<T...> outcome;
  std::array<std::exception_ptr, N> failures;
  (
      [&] {
        constexpr std::size_t branch = (Start + K) % N;
        std::exception_ptr& failure = std::get<1 + 2 * K>(results);
        if (failure) {
          failures[branch] = failure;
        } else {
          std::get<branch>(outcome.completed) = std::move(std::get<2 + 2 * K>(results));
        }
      }(),
      ...);
  // The branch that ended first won; the others were cancelled then, and those that had ended
  // as well (or that report a cancellation as a value) are in `completed` beside it.
  const std::size_t first = (Start + std::get<0>(results)[0]) % N;
  if (failures[first]) std::rethrow_exception(failures[first]);
  outcome.chosen = first;
  co_return outcome;
}

// Picks the rotation that starts at `start`; a plain function, so choosing costs no frame.
template <class... T, std::size_t... R>
boost::asio::awaitable<RaceOutcome<T...>> race_from(std::size_t start,
                                                    std::tuple<Branch<T>...> branches,
                                                    std::index_sequence<R...>) {
  std::optional<boost::asio::awaitable<RaceOutcome<T...>>> race;
  (
      [&] {
        if (start == R) {
          race.emplace(
              race_rotated<R, T...>(std::move(branches), std::make_index_sequence<sizeof...(T)>{}));
        }
      }(),
      ...);
  return std::move(*race);
}

}  // namespace race_detail

// Awaits the first of the branches; see the top of this file.
template <class... T>
boost::asio::awaitable<RaceOutcome<T...>> race_from_random_start(
    boost::asio::awaitable<T>... branches) {
  static_assert(sizeof...(T) >= 2, "a race needs two branches");
  return race_detail::race_from<T...>(
      race_detail::random_start(sizeof...(T)),
      std::tuple<race_detail::Branch<T>...>(race_detail::as_value<T>(std::move(branches))...),
      std::make_index_sequence<sizeof...(T)>{});
}

}  // namespace kestrov_ide_engine::core

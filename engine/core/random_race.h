#pragma once

// Racing a few waits of different kinds, the way a select with a random start does: the
// branches are started in turn from one drawn at random, so when several are ready at once the
// first started wins, and no branch always wins a tie. The first branch to end wins and the
// others are cancelled; a value that another branch took before its cancellation is handed back
// beside the winner's, never dropped.

#include <cstddef>
#include <optional>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "kernel/async/race.h"

namespace kestrov_ide_engine::core {

using kestrov_kernel::RaceValue;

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

template <class... T, std::size_t... I>
std::vector<boost::asio::awaitable<void>> into_slots(RaceOutcome<T...>& outcome,
                                                     std::index_sequence<I...>,
                                                     boost::asio::awaitable<T>... branches) {
  std::vector<boost::asio::awaitable<void>> erased;
  erased.reserve(sizeof...(T));
  (erased.push_back(
       kestrov_kernel::into_slot<T>(std::move(branches), std::get<I>(outcome.completed))),
   ...);
  return erased;
}

}  // namespace race_detail

// Awaits the first of the branches; see the top of this file.
template <class... T>
boost::asio::awaitable<RaceOutcome<T...>> race_from_random_start(
    boost::asio::awaitable<T>... branches) {
  static_assert(sizeof...(T) >= 2, "a race needs two branches");
  RaceOutcome<T...> outcome;
  std::vector<boost::asio::awaitable<void>> erased = race_detail::into_slots<T...>(
      outcome, std::make_index_sequence<sizeof...(T)>{}, std::move(branches)...);
  outcome.chosen = co_await kestrov_kernel::race_branches(std::move(erased),
                                                          race_detail::random_start(sizeof...(T)),
                                                          kestrov_kernel::RaceEnd::FirstToEnd);
  co_return outcome;
}

}  // namespace kestrov_ide_engine::core

#include "kernel/async/race.h"

#include <exception>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/deferred.hpp>
#include <boost/asio/experimental/parallel_group.hpp>
#include <boost/asio/multiple_exceptions.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace kestrov_kernel {

namespace asio = boost::asio;

namespace {

// The winner by the completion order and the failures, both in launch order.
std::size_t decide(const std::vector<std::size_t>& order,
                   const std::vector<std::exception_ptr>& failures, RaceEnd end) {
  if (end == RaceEnd::FirstToEnd) {
    if (failures[order[0]]) std::rethrow_exception(failures[order[0]]);
    return order[0];
  }
  if (end == RaceEnd::AllUnlessOneFails) {
    std::exception_ptr failure;
    for (const std::exception_ptr& each : failures) {
      if (!each) continue;
      if (failure) throw asio::multiple_exceptions(failure);
      failure = each;
    }
    if (failure) std::rethrow_exception(failure);
    return order.back();
  }
  for (std::size_t launched : order) {
    if (!failures[launched]) return launched;
  }
  throw asio::multiple_exceptions(failures[order[0]]);
}

}  // namespace

asio::awaitable<std::size_t> race_branches(std::vector<asio::awaitable<void>> branches,
                                           std::size_t start, RaceEnd end) {
  const std::size_t count = branches.size();
  auto executor = co_await asio::this_coro::executor;
  using Launch = decltype(asio::co_spawn(executor, std::move(branches[0]), asio::deferred));
  std::vector<Launch> launches;
  launches.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    launches.push_back(
        asio::co_spawn(executor, std::move(branches[(start + k) % count]), asio::deferred));
  }
  // The group completes once the cancelled branches have ended too, so every slot a branch
  // fills is filled by then.
  std::vector<std::size_t> order;
  std::vector<std::exception_ptr> failures;
  auto group = asio::experimental::make_parallel_group(std::move(launches));
  if (end == RaceEnd::FirstToEnd) {
    std::tie(order, failures) =
        co_await group.async_wait(asio::experimental::wait_for_one(), asio::use_awaitable);
  } else if (end == RaceEnd::FirstToSucceed) {
    std::tie(order, failures) =
        co_await group.async_wait(asio::experimental::wait_for_one_success(), asio::use_awaitable);
  } else {
    std::tie(order, failures) =
        co_await group.async_wait(asio::experimental::wait_for_one_error(), asio::use_awaitable);
  }
  co_return (start + decide(order, failures, end)) % count;
}

}  // namespace kestrov_kernel

#include "engine/core/random_race.h"

#include <exception>
#include <random>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/deferred.hpp>
#include <boost/asio/experimental/parallel_group.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace kestrov_ide_engine::core::race_detail {

namespace asio = boost::asio;

std::size_t random_start(std::size_t branches) {
  thread_local std::minstd_rand engine{std::random_device{}()};
  return std::uniform_int_distribution<std::size_t>(0, branches - 1)(engine);
}

asio::awaitable<std::size_t> race_erased(std::vector<asio::awaitable<void>> branches,
                                         std::size_t start) {
  const std::size_t count = branches.size();
  auto executor = co_await asio::this_coro::executor;
  using Launch = decltype(asio::co_spawn(executor, std::move(branches[0]), asio::deferred));
  std::vector<Launch> launches;
  launches.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    launches.push_back(
        asio::co_spawn(executor, std::move(branches[(start + k) % count]), asio::deferred));
  }
  // The completion order and one failure (or none) per launch, in launch order. The group
  // completes once the cancelled branches have ended too, so every slot is filled by then.
  auto [order, failures] = co_await asio::experimental::make_parallel_group(std::move(launches))
                               .async_wait(asio::experimental::wait_for_one(), asio::use_awaitable);
  const std::size_t first = order[0];
  if (failures[first]) std::rethrow_exception(failures[first]);
  co_return (start + first) % count;
}

}  // namespace kestrov_ide_engine::core::race_detail

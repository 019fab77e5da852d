#pragma once

#include <optional>
#include <type_traits>

#include <boost/asio/awaitable.hpp>

#include "engine/core/core_strand.h"

namespace kestrov_ide_engine::core {

namespace strand_detail {

// A call of work the caller keeps alive while it waits.
struct StrandWork {
  void (*call)(void* work);
  void* work;
};

// The hop itself, compiled once in on_strand.cpp: spawning a coroutine on the strand is costly
// to instantiate, and every caller's work would otherwise instantiate it again.
boost::asio::awaitable<void> run_on_strand(const CoreStrand& strand, StrandWork work);

template <class F>
StrandWork strand_work(F& f) {
  return StrandWork{[](void* work) { (*static_cast<F*>(work))(); }, &f};
}

}  // namespace strand_detail

// Runs `work` on the strand and hands its value to the awaiting coroutine, which then goes on
// on its own executor; at once when the caller already runs on the strand. `work` is called
// while the caller waits, so it may capture the caller's locals by reference (and should: a
// temporary that owns memory is not safe across an await under g++ 12).
template <class Work>
boost::asio::awaitable<std::invoke_result_t<Work&>> on_strand(const CoreStrand& strand, Work work) {
  using T = std::invoke_result_t<Work&>;
  if constexpr (std::is_void_v<T>) {
    co_await strand_detail::run_on_strand(strand, strand_detail::strand_work(work));
  } else {
    std::optional<T> value;
    auto fill = [&value, &work] { value.emplace(work()); };
    co_await strand_detail::run_on_strand(strand, strand_detail::strand_work(fill));
    co_return std::move(*value);
  }
}

}  // namespace kestrov_ide_engine::core

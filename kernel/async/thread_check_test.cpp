#include "kernel/async/thread_check.h"

#include "kernel/async/io_runtime.h"

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <future>
#include <thread>

namespace kestrov_kernel {
namespace {

#ifndef NDEBUG

struct ThreadCheckDeathTest : ::testing::Test {
  // The checks run on threads of their own; a forked child must start afresh.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;

// Runs `f` on `strand` and waits for it.
template <class F>
void run_on(const Strand& strand, F f) {
  std::promise<void> done;
  boost::asio::post(strand, [&] {
    f();
    done.set_value();
  });
  done.get_future().get();
}

TEST_F(ThreadCheckDeathTest, StrandStateAbortsOffItsStrand) {
  IoRuntime runtime;
  Strand strand = boost::asio::make_strand(runtime.context());
  Strand other = boost::asio::make_strand(runtime.context());
  run_on(strand, [&] { check_on_strand(strand); });

  EXPECT_DEATH(check_on_strand(strand),
               "strand-confined state touched off its strand in .*TestBody.*thread_check_test");
  // An I/O thread is not enough: it has to be this strand.
  EXPECT_DEATH(run_on(other, [&] { check_on_strand(strand); }),
               "off its strand.*on thread \"kestrov-ide-io\"");
}

TEST_F(ThreadCheckDeathTest, BoundStateAbortsOffItsThread) {
  BoundThread bound;
  bound.check();
  EXPECT_DEATH(std::thread([&] { bound.check(); }).join(),
               "thread-bound state touched off its thread in .*thread_check_test");

  // Handed over: the new thread may use it, the old one no longer.
  std::thread([&] {
    bound.rebind();
    bound.check();
  }).join();
  EXPECT_DEATH(bound.check(), "thread-bound state touched off its thread");

  // A copy belongs to the thread that makes it.
  BoundThread copy = bound;
  copy.check();
}

#endif

}  // namespace
}  // namespace kestrov_kernel

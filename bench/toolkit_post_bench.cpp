// Work posted to the UI thread from another thread (engine events, finished background
// jobs): one worker posts a batch while the UI thread runs what arrives.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

#include "toolkit/app/test_app.h"

namespace {

using namespace toolkit;

// A worker thread that posts `batch` items each time it is started.
template <class Post>
class Poster {
 public:
  Poster(long batch, Post post) : batch_(batch), post_(std::move(post)) {
    thread_ = std::thread([this] {
      for (;;) {
        start_.acquire();
        if (stop_) return;
        for (long i = 0; i < batch_; ++i) post_();
      }
    });
  }
  ~Poster() {
    stop_ = true;
    start_.release();
    thread_.join();
  }
  void start() { start_.release(); }

 private:
  long batch_;
  Post post_;
  std::binary_semaphore start_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The UI thread's side: runs posted work until `ran` reaches `target`.
void drain(TestApp& app, const long& ran, long target) {
  auto& dispatcher = app->dispatcher();
  while (ran < target) {
    if (!dispatcher.run_ready()) {
      dispatcher.wait_for_post(std::chrono::steady_clock::now() + std::chrono::seconds(1));
    }
  }
}

void BM_ExecutorPostFromWorker(benchmark::State& state) {
  TestApp app;
  long ran = 0;
  auto executor = app->foreground_executor();
  Poster poster(state.range(0), [&] { executor.post([&ran] { ++ran; }); });
  for (auto _ : state) {
    long target = ran + state.range(0);
    poster.start();
    drain(app, ran, target);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExecutorPostFromWorker)->Arg(1)->Arg(64)->Arg(1024);

// Through AsyncApp::post: each item runs as an update of the app.
void BM_AsyncAppPostFromWorker(benchmark::State& state) {
  TestApp app;
  long ran = 0;
  AsyncApp async = app->to_async();
  Poster poster(state.range(0), [&] { async.post([&ran](App&) { ++ran; }); });
  for (auto _ : state) {
    long target = ran + state.range(0);
    poster.start();
    drain(app, ran, target);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AsyncAppPostFromWorker)->Arg(1)->Arg(1024);

}  // namespace

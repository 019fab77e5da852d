#pragma once

// Test helpers: a core client that runs the scripted fake core (one script per launch), the
// events it sends, and the exact lines the fake core received.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/core_client.h"
#include "kernel/async/testing_async.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide_engine::core::testing {

using kestrov_kernel::Json;
using namespace std::chrono_literals;

// The steps that answer the handshake.
inline std::vector<std::string> handshake() {
  return {R"({"recv": {"method": "initialize"}, "as": "init"})",
          R"({"answer": "init", "result": {"userAgent": "fake-core/1", "vidizHome": "/v"}})",
          R"({"recv": {"method": "initialized"}})"};
}

inline std::vector<std::string> concat(std::vector<std::string> a,
                                       const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Short limits, so nothing in a test waits for long.
inline CoreOptions quick_options() {
  CoreOptions options;
  options.restart_base_delay = 20ms;
  options.restart_delay_cap = 80ms;
  options.initialize_timeout = 5s;
  options.stop_wait = 100ms;
  options.kill_wait = 2s;
  options.request_timeout = 5s;
  options.stop_return_wait = 3s;
  return options;
}

using kestrov_kernel::pause;

class CoreClientTest : public kestrov_kernel::RuntimeTest {
 protected:
  // Launch n runs script n; later launches run the last script.
  void start_client(std::vector<std::vector<std::string>> runs,
                    CoreOptions options = quick_options(), CoreMessageMapping mapping = {}) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      write_lines(dir_.path() / ("run" + std::to_string(i + 1) + ".jsonl"), runs[i]);
    }
    write_lines(dir_.path() / "last.jsonl", runs.back());
    auto wrapper = dir_.path() / "kestrov";
    std::ofstream(wrapper) << "#!/bin/sh\n"
                           << "n=$(($(cat \"$FAKE_RUNS/count\" 2>/dev/null || echo 0) + 1))\n"
                           << "echo \"$n\" > \"$FAKE_RUNS/count\"\n"
                           << "script=\"$FAKE_RUNS/run$n.jsonl\"\n"
                           << "[ -f \"$script\" ] || script=\"$FAKE_RUNS/last.jsonl\"\n"
                           << "FAKE_CORE_SCRIPT=\"$script\" exec '" << KESTROV_FAKE_CORE
                           << "' \"$@\"\n";
    ::chmod(wrapper.c_str(), 0755);
    options.core_path = wrapper.string();
    options.extra_env.emplace_back("FAKE_RUNS", dir_.path().string());
    if (!mapping.map_notification) {
      // Every notification comes back as a core request event, so tests can read it.
      mapping.map_notification = [](std::uint64_t, const std::string& method, const Json& params) {
        return std::vector<api::EngineEvent>{
            api::EngineEvent(api::EngineEvent::CoreRequest{method, std::nullopt, params})};
      };
    }
    client_ = CoreClient::create(runtime_.executor(), std::move(options), std::move(mapping));
    events_.emplace(client_->subscribe());
    skipped_.clear();
  }

  // The next event that passes `keep`. Events passed over are kept for later calls, so two
  // streams (statuses, echoed lines) can be read in any order.
  template <class Keep>
  api::EngineEvent next_event(Keep keep) {
    for (auto it = skipped_.begin(); it != skipped_.end(); ++it) {
      if (keep(*it)) {
        api::EngineEvent event = std::move(*it);
        skipped_.erase(it);
        return event;
      }
    }
    return run([this, keep]() -> boost::asio::awaitable<api::EngineEvent> {
      for (;;) {
        auto event = co_await events_->recv();
        if (!event) throw std::runtime_error("the event channel ended");
        if (keep(*event)) co_return std::move(*event);
        skipped_.push_back(std::move(*event));
      }
    });
  }

  api::CoreStatus next_status() {
    auto event = next_event([](const api::EngineEvent& e) {
      return e.get_if<api::EngineEvent::CoreStatus>() != nullptr;
    });
    return event.get_if<api::EngineEvent::CoreStatus>()->status;
  }

  // The exact text of the next line the fake core echoed.
  std::string next_line() {
    auto event = next_event([](const api::EngineEvent& e) {
      const auto* request = e.get_if<api::EngineEvent::CoreRequest>();
      return request && request->method == "fake/received";
    });
    return event.get_if<api::EngineEvent::CoreRequest>()->params.at("line").get<std::string>();
  }

  // The connection of a running core.
  CoreClient::ConnectionPair connection() {
    auto pair = run([this] { return client_->connection(); });
    if (!pair) throw std::runtime_error(pair.error().text());
    return *pair;
  }

  // Whether the thread is attached to the connection of `generation`, read on the client's
  // strand.
  bool attached(const std::string& thread_id, std::uint64_t generation) {
    return run([&] { return client_->is_attached(thread_id, generation); });
  }

  std::size_t pending_count() {
    return run([&] { return client_->pending_request_count(); });
  }

  int launches() const {
    std::ifstream in(dir_.path() / "count");
    int n = 0;
    in >> n;
    return n;
  }

  void TearDown() override {
    if (client_) run([this] { return client_->stop(); });
  }

  static void write_lines(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const auto& line : lines) out << line << '\n';
  }

  kestrov_kernel::TempDir dir_;
  std::shared_ptr<CoreClient> client_;
  std::optional<kestrov_kernel::BroadcastReceiver<api::EngineEvent>> events_;
  std::deque<api::EngineEvent> skipped_;
};

}  // namespace kestrov_ide_engine::core::testing

#include "engine/api/engine.h"

#include <gtest/gtest.h>

#include "kernel/async/testing_async.h"

namespace kestrov_ide_engine::api {
namespace {

// An engine that offers only what every engine must; everything else keeps the defaults.
class BareEngine final : public Engine {
 public:
  EngineKind kind() const override { return EngineKind::Chat; }
  kestrov_kernel::BroadcastReceiver<EngineEvent> subscribe() override {
    return events_.subscribe();
  }
  Result<records::ThreadPage> list_threads(records::ThreadListRequest) override {
    return fail<records::ThreadPage>();
  }
  Result<records::ThreadSummary> start_thread(records::ThreadOptions) override {
    return fail<records::ThreadSummary>();
  }
  Result<records::LoadedThread> load_thread(std::string, records::ThreadOptions) override {
    return fail<records::LoadedThread>();
  }
  Result<std::string> send_turn(std::string, std::vector<records::TurnInputItem>,
                                std::optional<std::string>, std::optional<std::string>,
                                bool) override {
    return fail<std::string>();
  }
  Result<void> interrupt_turn(std::string, std::string) override { return fail<void>(); }
  Result<void> answer_approval(records::PendingApprovalKey, protocol::ApprovalDecision) override {
    return fail<void>();
  }
  Result<void> rename_thread(std::string, std::string) override { return fail<void>(); }
  Result<std::vector<protocol::ModelRecord>> list_models() override {
    return fail<std::vector<protocol::ModelRecord>>();
  }

 private:
  template <class T>
  static Result<T> fail() {
    co_return std::unexpected(EngineError::message("unused"));
  }
  kestrov_kernel::Broadcast<EngineEvent> events_{4};
};

TEST(EngineDefaultsTest, MissingOperationsFailWithTheirNameAndTwoDoNothing) {
  kestrov_kernel::IoRuntime runtime(1, "engine-test");
  BareEngine engine;
  auto text = [&](auto make) -> std::string {
    auto outcome = kestrov_kernel::await_on(runtime, make);
    if (!outcome) return "task failed";
    return outcome->has_value() ? "ok" : outcome->error().text();
  };
  records::ThreadOptions options;
  struct Case {
    std::string expected;
    std::string got;
  };
  std::vector<Case> cases = {
      {"steer is not available in this engine",
       text([&] { return engine.steer_turn("t", "u", {{records::TurnInputItem::Text{"x"}}}); })},
      {"rewind is not available in this engine",
       text([&] { return engine.rewind_files("t", "u", true, false); })},
      {"rewind is not available in this engine",
       text([&] { return engine.unrewind_files("t", "r"); })},
      {"rewind is not available in this engine",
       text([&] { return engine.rewind_conversation("t", "u", options); })},
      {"fork is not available in this engine",
       text([&] { return engine.fork_thread("t", options); })},
      {"archive is not available in this engine",
       text([&] { return engine.archive_thread("t", true); })},
      {"delete is not available in this engine", text([&] { return engine.delete_thread("t"); })},
      {"compact is not available in this engine", text([&] { return engine.compact_thread("t"); })},
      {"review is not available in this engine",
       text([&] { return engine.start_review("t", std::nullopt); })},
      {"live settings is not available in this engine",
       text([&] { return engine.apply_live_settings(LiveSettings{.thread_id = "t"}); })},
      {"ok", text([&] { return engine.write_context_window(128000); })},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  engine.set_thread_mode("t", records::SessionMode::FullAccess);  // returns without effect
}

}  // namespace
}  // namespace kestrov_ide_engine::api

#include "engine/api/engine.h"
#include "engine/api/unavailable_engine.h"

#include <gtest/gtest.h>

#include "kernel/async/testing_async.h"

namespace kestrov_ide_engine::api {
namespace {

// Every operation of an engine without a client fails with its name; the defaults of the
// interface do the same, but two of them do nothing at all.
TEST(EngineDefaultsTest, MissingOperationsFailWithTheirNameAndTwoDoNothing) {
  kestrov_kernel::IoRuntime runtime(1, "engine-test");
  UnavailableEngine engine(EngineKind::Harness);
  EXPECT_EQ(engine.kind(), EngineKind::Harness);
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
      {"session list is not available in this engine",
       text([&] { return engine.list_threads({}); })},
      {"new session is not available in this engine",
       text([&] { return engine.start_thread(options); })},
      {"session load is not available in this engine",
       text([&] { return engine.load_thread("t", options); })},
      {"send is not available in this engine",
       text([&] { return engine.send_turn("t", {}, std::nullopt, std::nullopt, false); })},
      {"stop is not available in this engine",
       text([&] { return engine.interrupt_turn("t", "u"); })},
      {"rename is not available in this engine",
       text([&] { return engine.rename_thread("t", "n"); })},
      {"model list is not available in this engine", text([&] { return engine.list_models(); })},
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

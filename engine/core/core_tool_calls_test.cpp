// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates and frees with its own matching operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/app_tools/app_tool_calls.h"
#include "engine/core/standard_mapping.h"
#include "engine/core/testing_core.h"

namespace kestrov_ide_engine::core {
namespace {

using api::EngineEvent;
using kestrov_kernel::Json;
using testing::concat;
using testing::CoreClientTest;
using testing::handshake;
using testing::quick_options;

// The core calls tool `params` as request `id`; the answer, if one comes, is echoed.
std::vector<std::string> tool_call(int id, const Json& params, bool answered = true) {
  Json request = {{"id", id}, {"method", "item/tool/call"}, {"params", params}};
  std::vector<std::string> steps = {Json({{"send", request}}).dump()};
  if (answered) {
    steps.push_back(fmt::format(R"({{"recv": {{"id": {}}}, "as": "r{}"}})", id, id));
    steps.push_back(fmt::format(R"({{"echo": "r{}"}})", id));
  }
  return steps;
}

std::string answer_line(int id, const Json& result) {
  return Json({{"id", id}, {"result", result}}).dump();
}

TEST_F(CoreClientTest, ToolCallsOfTheCardsAreAnsweredAtOnceAndPreviewCallsWaitForTheWindow) {
  const Json next_step = {{"tool", "next_step"},
                          {"callId", "c1"},
                          {"threadId", "t1"},
                          {"arguments", {{"recap", "Tests pass."}}}};
  const Json proposal = {{"tool", "propose_session"},
                         {"callId", "c2"},
                         {"arguments", {{"title", "Clean up"}, {"prompt", " "}}}};
  const Json unknown = {{"tool", "open_browser"}, {"callId", "c3"}};
  const Json preview_without_id = {{"tool", "preview_screenshot"}, {"callId", 5}};
  const Json preview = {{"tool", "preview_click"}, {"callId", "p1"}, {"threadId", "t1"}};
  const Json preview_again = {{"tool", "preview_click"}, {"callId", "p1"}, {"threadId", "t2"}};
  std::vector<std::string> script = handshake();
  for (auto part : {tool_call(1, next_step),
                    tool_call(2, proposal),
                    tool_call(3, unknown),
                    tool_call(4, Json{{"callId", "c4"}}),
                    tool_call(5, preview_without_id),
                    tool_call(6, preview, false),
                    tool_call(7, preview_again, false),
                    {R"({"recv": {"id": 7}, "as": "r7"})", R"({"echo": "r7"})"}}) {
    script = concat(std::move(script), part);
  }
  CoreMessageMapping mapping = standard_core_message_mapping();
  mapping.map_notification = nullptr;  // the fixture reads the echoes
  start_client({script}, quick_options(), mapping);
  client_->start();

  EXPECT_EQ(next_line(), answer_line(1, app_tools::answer_card_tool_call(next_step).value()));
  EXPECT_EQ(next_line(), answer_line(2, app_tools::dynamic_tool_call_result(
                                            false, "Both title and prompt are required.")));
  for (int id : {3, 4}) {
    EXPECT_EQ(next_line(),
              Json({{"id", id},
                    {"error",
                     {{"code", -32601},
                      {"message", "item/tool/call is not supported by KESTROV Ruderuz"}}}})
                  .dump());
  }
  EXPECT_EQ(next_line(),
            answer_line(5, app_tools::dynamic_tool_call_result(false, "The call has no callId.")));

  // The window hears of the card calls after their answers, and of the preview calls it must
  // answer itself; a refused call and a preview call without an id never reach it.
  auto tool_event = [this] {
    auto event = next_event([](const EngineEvent& e) {
      const auto* request = e.get_if<EngineEvent::CoreRequest>();
      return request && request->method == "item/tool/call";
    });
    return *event.get_if<EngineEvent::CoreRequest>();
  };
  EXPECT_EQ(tool_event(), (EngineEvent::CoreRequest{"item/tool/call", "t1", next_step}));
  EXPECT_EQ(tool_event(), (EngineEvent::CoreRequest{"item/tool/call", std::nullopt, proposal}));
  EXPECT_EQ(tool_event(), (EngineEvent::CoreRequest{"item/tool/call", "t1", preview}));
  EXPECT_EQ(tool_event(), (EngineEvent::CoreRequest{"item/tool/call", "t2", preview_again}));
  // The window's answer goes to the second call under the same id, which replaced the first
  // one's note, and only once.
  const Json answer = app_tools::dynamic_tool_call_result(false, "No preview here.");
  auto sent = run([&] { return client_->answer_tool_call("p1", answer); });
  ASSERT_TRUE(sent) << sent.error().text();
  EXPECT_EQ(next_line(), answer_line(7, answer));
  auto again = run([&] { return client_->answer_tool_call("p1", answer); });
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text(), "the call was already answered or the core restarted");
}

TEST_F(CoreClientTest, APreviewCallOfACoreThatExitedIsNeverAnsweredOnTheNextCore) {
  const Json preview = {{"tool", "preview_read"}, {"callId", "p9"}};
  start_client({concat(concat(handshake(), tool_call(1, preview, false)),
                       {R"({"sleep_ms": 100})", R"({"exit": 1})"}),
                concat(handshake(), {R"({"recv": {}, "as": "any"})", R"({"echo": "any"})",
                                     R"({"answer": "any", "result": {}})"})},
               quick_options(), [] {
                 CoreMessageMapping mapping = standard_core_message_mapping();
                 mapping.map_notification = nullptr;
                 return mapping;
               }());
  client_->start();
  next_event([](const EngineEvent& e) { return e.get_if<EngineEvent::CoreRequest>() != nullptr; });
  for (;;) {
    auto status = next_status();
    if (auto* running = status.get_if<api::CoreStatus::Running>();
        running && running->generation == 2) {
      break;
    }
  }
  auto late = run([this] {
    return client_->answer_tool_call("p9", app_tools::dynamic_tool_call_result(false, "x"));
  });
  ASSERT_FALSE(late);
  EXPECT_EQ(late.error().text(), "the call was already answered or the core restarted");
  // The first thing the new core hears is the next request, not an answer meant for the old one.
  ASSERT_TRUE(run([this] { return client_->request("fake/ping", Json::object()); }));
  EXPECT_EQ(Json::parse(next_line()).at("method"), "fake/ping");
}

}  // namespace
}  // namespace kestrov_ide_engine::core

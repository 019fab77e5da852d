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

using engine::EngineEvent;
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
  for (auto part : {tool_call(1, next_step), tool_call(2, proposal), tool_call(3, unknown),
                    tool_call(4, Json{{"callId", "c4"}}), tool_call(5, preview_without_id),
                    tool_call(6, preview, false), tool_call(7, preview_again, false)}) {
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
  // The second call under the same id replaced the first one's note.
  auto note = client_->take_request_note("p1");
  ASSERT_TRUE(note);
  EXPECT_EQ(*note, std::make_pair(std::uint64_t{1}, rpc::RequestId::number(7)));
  EXPECT_FALSE(client_->take_request_note("p1"));
}

}  // namespace
}  // namespace kestrov_ide_engine::core

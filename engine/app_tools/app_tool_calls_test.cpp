#include "engine/app_tools/app_tool_calls.h"

#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::app_tools {
namespace {

using kestrov_kernel::Json;

Json call(const char* text) {
  return Json::parse(text);
}

TEST(AppToolCallsTest, OnlyTheSixExactNamesArePreviewCalls) {
  for (const char* name : {"preview_open", "preview_type", "preview_read", "preview_click",
                           "preview_console", "preview_screenshot"}) {
    EXPECT_TRUE(is_preview_tool_call(Json{{"tool", name}})) << name;
  }
  for (const Json& params :
       {Json{{"tool", "Preview_open"}}, Json{{"tool", "preview_opens"}}, Json{{"tool", "preview_"}},
        Json{{"tool", 3}}, Json::object(), Json::array()}) {
    EXPECT_FALSE(is_preview_tool_call(params)) << params.dump();
  }
}

TEST(AppToolCallsTest, CardToolsAreCheckedAndAnswered) {
  const std::string next_ok =
      "The card is shown under your answer. Now write your final answer to the user, complete "
      "on its own, without repeating the card's question.";
  const std::string recap_missing = "recap is required.";
  const std::string both_required = "Both title and prompt are required.";
  struct Case {
    const char* params;
    bool success;
    std::string text;
  };
  const std::vector<Case> cases = {
      {R"({"tool": "next_step", "arguments": {"recap": "Done."}})", true, next_ok},
      {R"({"tool": "next_step", "arguments": {"recap": " \t\u00a0 "}})", false, recap_missing},
      {R"({"tool": "next_step", "arguments": {"recap": 5}})", false, recap_missing},
      // The missing recap is reported before the replies without an ask.
      {R"({"tool": "next_step", "arguments": {"recap": "", "replies": ["Yes"]}})", false,
       recap_missing},
      {R"({"tool": "next_step", "arguments": {"recap": "x", "replies": ["Yes"], "ask": "  "}})",
       false, "replies need an ask: give the question they answer, or leave replies out."},
      {R"({"tool": "next_step", "arguments": {"recap": "x", "replies": []}})", true, next_ok},
      {R"({"tool": "next_step", "arguments": {"recap": "x", "replies": "Yes"}})", true, next_ok},
      {R"({"tool": "next_step", "arguments": {"recap": "x", "ask": "Go?",)"
       R"( "replies": ["a", "b", "c"]}})",
       true, next_ok},
      {R"({"tool": "propose_session", "arguments": {"title": "  Fix the flaky test \n",)"
       R"( "prompt": "tests/a.rs"}})",
       true,
       "The proposal \"Fix the flaky test\" is shown to the user as a card. They decide whether "
       "to start it as a new session or have you do it here; do not start it yourself. Carry on "
       "with the current task."},
      {R"({"tool": "propose_session", "arguments": {"title": "T", "prompt": "   "}})", false,
       both_required},
      {R"({"tool": "propose_session", "arguments": {"prompt": "p"}})", false, both_required},
      {R"({"tool": "propose_session"})", false, both_required},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    auto answer = answer_card_tool_call(call(c.params));
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, dynamic_tool_call_result(c.success, c.text));
  }
  for (const char* params : {R"({"tool": "preview_open", "callId": "c"})", R"({"tool": 1})",
                             R"({"arguments": {"recap": "x"}})", R"({"tool": "Next_step"})"}) {
    EXPECT_FALSE(answer_card_tool_call(call(params))) << params;
  }
}

TEST(AppToolCallsTest, ResultHoldsTheTextFirstThenTheImages) {
  EXPECT_EQ(dynamic_tool_call_result(true, "").dump(),
            R"({"contentItems":[{"type":"inputText","text":""}],"success":true})");
  EXPECT_EQ(dynamic_tool_call_result(false, "seen", {"data:a", "data:b"}).dump(),
            R"({"contentItems":[{"type":"inputText","text":"seen"},)"
            R"({"type":"inputImage","imageUrl":"data:a"},)"
            R"({"type":"inputImage","imageUrl":"data:b"}],"success":false})");
}

}  // namespace
}  // namespace kestrov_ide_engine::app_tools

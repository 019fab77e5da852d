#include "engine/protocol/chat_features.h"

#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;

TEST(ChatFeatures, SkillEntries) {
  struct Case {
    const char* text;
    std::optional<SkillEntry> entry;
  };
  const Case cases[] = {
      {R"({"key": " review ", "id": "x", "name": " Review ", "summary": "Checks", "prompt_tokens": 1200})",
       SkillEntry{"review", "Review", "Checks", "Checks", 1200}},
      {R"({"id": "  ", "key": "k"})", SkillEntry{"k", "k", "", "", 0}},
      {R"({"key": "  ", "id": "usable"})", std::nullopt},
      {R"({"key": 5, "id": "usable"})", std::nullopt},
      {R"({"id": "s", "title": "  ", "summary": {"vi": "Xem"}})",
       SkillEntry{"s", "s", "Xem", "", 0}},
      {R"({"id": "s", "title": "T", "summary": {"en": "See", "vi": 1}, "prompt_tokens": -4})",
       SkillEntry{"s", "T", "", "See", 0}},
      {R"({"id": "s", "name": 3, "title": "T", "summary": 9, "description": "D"})",
       SkillEntry{"s", "s", "D", "D", 0}},
      {R"({"id": "s", "prompt_tokens": 4294967297})", SkillEntry{"s", "s", "", "", 1}},
      {R"({"id": "s", "prompt_tokens": 12.0})", SkillEntry{"s", "s", "", "", 0}},
      {R"(["s"])", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_skill_entry(Json::parse(c.text)), c.entry);
  }
}

TEST(ChatFeatures, ToolEntries) {
  EXPECT_EQ(read_tool_entry(Json::parse(R"({"name": " grep ", "description": "find"})")),
            (ToolEntry{" grep ", "find"}));
  EXPECT_EQ(read_tool_entry(Json::parse(R"({"name": "grep", "description": 4})")),
            (ToolEntry{"grep", ""}));
  EXPECT_EQ(read_tool_entry(Json::parse(R"({"name": ""})")), std::nullopt);
  EXPECT_EQ(read_tool_entry(Json::parse(R"({"description": "x"})")), std::nullopt);
}

TEST(ChatFeatures, InputPartTexts) {
  EXPECT_EQ(input_part_text({PromptInputPart::Text{""}}), "");
  EXPECT_EQ(input_part_text({PromptInputPart::Text{" as is "}}), " as is ");
  EXPECT_EQ(input_part_text({PromptInputPart::Mention{"main.rs"}}), "@main.rs");
  EXPECT_EQ(input_part_text({PromptInputPart::Skill{"review"}}), "$review");
  EXPECT_EQ(input_part_text({PromptInputPart::Other{}}), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol

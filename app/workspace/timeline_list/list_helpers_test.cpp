#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/timeline_list/list_helpers.h"
#include "app/workspace/timeline_list/row_key.h"
#include "app/workspace/timeline_list/testing_timeline_entries.h"
#include "app/workspace/timeline_list/turn_text_parts.h"
#include "kernel/json_text.h"

namespace kestrov_ide::workspace::timeline_list {
namespace {

using namespace testing;
using entries::Delivery;
using Entries = std::vector<TimelineEntry>;

std::vector<const TimelineEntry*> list_pointers(const Entries& entries) {
  std::vector<const TimelineEntry*> pointers;
  for (const TimelineEntry& entry : entries) pointers.push_back(&entry);
  return pointers;
}

TEST(TimelineDisplayOrder, ToolWorkAfterTheOnlyAnswerMovesAboveIt) {
  struct Case {
    const char* name;
    Entries entries;
    std::vector<std::size_t> order;
  };
  const std::vector<Case> cases = {
      {"tool and search of the answer's turn",
       {user_entry("u"), answer_entry("a"), harness_tool_entry("t"), web_search_entry("w")},
       {0, 2, 3, 1}},
      {"a second answer keeps the order",
       {user_entry("u"), answer_entry("a"), web_search_entry("w"), answer_entry("b")},
       {0, 1, 2, 3}},
      {"a search of another turn stays",
       {answer_entry("a"), web_search_entry("w", "t2"), web_search_entry("x")},
       {2, 0, 1}},
      {"a search without a turn stays behind an answer of a turn",
       {answer_entry("a"), web_search_entry("w", std::nullopt)},
       {0, 1}},
      {"an answer without a turn takes every search after it",
       {answer_entry("a", "done", std::nullopt), command_entry("c"), web_search_entry("w", "t9")},
       {2, 0, 1}},
      {"named tool calls are not moved", {answer_entry("a"), tool_call_entry("m")}, {0, 1}},
      {"the answer last", {web_search_entry("w"), answer_entry("a")}, {0, 1}},
      {"no answer", {web_search_entry("w"), command_entry("c")}, {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(display_order(c.entries), c.order) << c.name;
}

TEST(TimelineToolRuns, RunsPassOverReasoningOfEndedTurnsOnly) {
  struct Case {
    const char* name;
    Entries entries;
    std::size_t start;
    ToolRun run;
  };
  const std::vector<Case> cases = {
      {"two calls around ended reasoning",
       {tool_call_entry("a"), reasoning_entry("r", true), tool_call_entry("b")},
       0,
       {true, 2}},
      {"running reasoning ends the run",
       {tool_call_entry("a"), reasoning_entry("r", false), tool_call_entry("b")},
       0,
       {false, 0}},
      {"trailing reasoning is not part of it",
       {web_search_entry("a"), tool_call_entry("b"), reasoning_entry("r", true)},
       0,
       {true, 1}},
      {"a call and a command", {tool_call_entry("a"), command_entry("c")}, 0, {false, 0}},
      {"a single harness tool", {harness_tool_entry("h")}, 0, {true, 0}},
      {"a single web search", {web_search_entry("w")}, 0, {false, 0}},
      {"not tool-like at the start", {command_entry("c"), tool_call_entry("a")}, 0, {false, 0}},
      {"start past the end", {tool_call_entry("a")}, 3, {false, 0}},
  };
  for (const Case& c : cases) {
    const ToolRun run = tool_run_extent(list_pointers(c.entries), c.start);
    EXPECT_EQ(run.is_run, c.run.is_run) << c.name;
    if (run.is_run) {
      EXPECT_EQ(run.last, c.run.last) << c.name;
    }
  }
}

TEST(TimelineToolRuns, LabelsAndInternalNextStepCalls) {
  EXPECT_EQ(tool_run_label(harness_tool_entry("h")), "Read a file");
  EXPECT_EQ(tool_run_label(tool_call_entry("m", "query", "docs")), "docs.query");
  EXPECT_EQ(tool_run_label(tool_call_entry("m", "query", "")), "query");
  EXPECT_EQ(tool_run_label(web_search_entry("w")), "web_search");
  EXPECT_EQ(tool_run_label(command_entry("c")), std::nullopt);

  const Entries entries = {tool_call_entry("a", "next_step", ""),
                           tool_call_entry("b", "next_step", "docs"),
                           tool_call_entry("c", "next_step"), harness_tool_entry("d")};
  const std::vector<std::size_t> all = {0, 1, 2, 3};
  EXPECT_EQ(drop_next_step_calls(all, entries), (std::vector<std::size_t>{1, 3}));
  EXPECT_EQ(entries_at(std::vector<std::size_t>{3, 0, 9}, entries).size(), 2u);
}

TEST(TimelineAnswers, OnlyAnUnsettledAnswerWithoutTextIsBlank) {
  ReplyDetails details;
  EXPECT_TRUE(is_blank_answer(answer_entry("a", " \n\u3000"), details));
  EXPECT_FALSE(is_blank_answer(answer_entry("a", "hi"), details));
  EXPECT_FALSE(is_blank_answer(answer_entry("a", "", "t1", true), details));
  EXPECT_FALSE(is_blank_answer(reasoning_entry("r", false), details));
  // Token counts draw nothing: a record of them leaves the answer blank.
  details["a"] = {.input_tokens = 10, .output_tokens = 0};
  EXPECT_TRUE(is_blank_answer(answer_entry("a", ""), details));
}

TEST(TimelineDelivery, MarksFollowTheRepliesAndTheTurn) {
  struct Case {
    const char* name;
    Entries entries;
    std::size_t position;
    bool awaiting;
    Delivery delivery;
  };
  const std::vector<Case> cases = {
      {"local key, replies or not",
       {user_entry("local:7"), answer_entry("a")},
       0,
       false,
       Delivery::Sending},
      {"a short local-looking key", {user_entry("local")}, 0, true, Delivery::Sent},
      {"no reply, turn running", {user_entry("u")}, 0, true, Delivery::Sent},
      {"no reply, no turn", {user_entry("u")}, 0, false, Delivery::None},
      {"a notice is no reply", {user_entry("u"), notice_entry("n")}, 0, true, Delivery::Sent},
      {"the last message with a reply",
       {user_entry("u"), answer_entry("a")},
       0,
       false,
       Delivery::Read},
      {"an older message of its own turn",
       {user_entry("u1", "t1"), answer_entry("a"), user_entry("u2", "t2"),
        answer_entry("b", "x", "t2")},
       0,
       false,
       Delivery::None},
      {"a steer into an earlier message's turn",
       {user_entry("u1", "t1"), user_entry("u2", "t1"), answer_entry("a"), user_entry("u3", "t3"),
        answer_entry("b", "x", "t3")},
       1,
       false,
       Delivery::Read},
      {"not a user message", {answer_entry("a")}, 0, true, Delivery::None},
      {"out of range", {user_entry("u")}, 4, true, Delivery::None},
  };
  for (const Case& c : cases) {
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < c.entries.size(); ++i)
      if (is_user_message(c.entries[i])) last = i;
    EXPECT_EQ(
        user_message_marker(c.entries, c.position, c.awaiting, last.has_value(), last.value_or(0)),
        c.delivery)
        << c.name;
  }
}

TEST(TimelineSavedFiles, CreatedDocumentsByExtensionOnce) {
  Entries entries = {
      file_change_entry("f1", {"out/Report.PDF", "notes.tmp", "dir/.md", "a.md/"}),
      file_change_entry("f2", {"out/Report.PDF", "b.csv"}, ItemStatus::Running),
      file_change_entry("f3", {"c.md"}, ItemStatus::Declined),
      file_change_entry("f4", {"d.md"}, ItemStatus::Failed),
  };
  // A deleted document is not one the turn made.
  std::get<EntryItem>(entries[0].body.value)
      .get_if<EntryItem::Files>()
      ->changes.push_back(
          {.path = "gone.md", .kind = {kestrov_ide_engine::protocol::PatchChangeKind::Delete{}}});
  EXPECT_EQ(created_documents(list_pointers(entries)),
            (std::vector<std::string>{"out/Report.PDF", "a.md/", "b.csv"}));
  EXPECT_EQ(strings_not_in_set({"a", "b", "a"}, {"b"}), (std::vector<std::string>{"a", "a"}));
}

TEST(TimelineTurnTexts, TheChatContextPreambleIsLeftOut) {
  const auto content = kestrov_kernel::Json::parse(
      R"([{"text": "[Chat context]\nnotes"}, {"text": "[Chat"}, {"text": ""},
          {"image": "x"}, {"text": 4}, {"text": "ask"}])");
  EXPECT_EQ(turn_text_parts(content), (std::vector<std::string>{"[Chat", "", "ask"}));
  EXPECT_TRUE(turn_text_parts(kestrov_kernel::Json::object()).empty());
}

TEST(TimelineRowKeys, FieldsAreSeparatedAndHashedDeterministically) {
  EXPECT_EQ(RowKey("entry").text("a").hash(), RowKey("entry").text("a").hash());
  EXPECT_NE(RowKey("entry").text("ab").text("c").hash(),
            RowKey("entry").text("a").text("bc").hash());
  EXPECT_NE(RowKey("user").text("a").hash(), RowKey("entry").text("a").hash());
  EXPECT_NE(RowKey("live-meta").optional_text(std::nullopt).hash(),
            RowKey("live-meta").optional_text("").hash());
  EXPECT_NE(RowKey("x").integer(1).hash(), RowKey("x").integer32(1).hash());
  // Inputs of every length around a word boundary hash apart.
  std::vector<std::uint64_t> seen;
  for (std::size_t length = 0; length < 20; ++length) {
    const std::uint64_t key = row_key_hash(std::string(length, 'k'));
    EXPECT_EQ(std::ranges::find(seen, key), seen.end()) << length;
    seen.push_back(key);
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::timeline_list

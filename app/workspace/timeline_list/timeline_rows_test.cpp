#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/timeline_list/testing_timeline_entries.h"
#include "app/workspace/timeline_list/timeline_rows.h"
#include "engine/api/engine_event.h"

namespace kestrov_ide::workspace::timeline_list {
namespace {

using namespace testing;
using kestrov_ide_engine::conversation::Timeline;

// A timeline of `entries`, running turn `running` when given.
Timeline rows_timeline(std::vector<TimelineEntry> entries,
                       std::optional<std::string> running = std::nullopt) {
  Timeline timeline("thread-1");
  for (TimelineEntry& entry : entries) timeline.push(std::move(entry));
  if (running) {
    kestrov_ide_engine::api::EngineEvent started{kestrov_ide_engine::api::EngineEvent::TurnStarted{
        .thread_id = "thread-1", .turn_id = *running}};
    timeline.apply_event(started);
  }
  return timeline;
}

BuiltRows rows_of(const Timeline& timeline, bool chat_ai = false, std::size_t window = 150) {
  RowInputs inputs;
  inputs.session_key = "s1";
  inputs.timeline = &timeline;
  inputs.chat_ai = chat_ai;
  inputs.window = window;
  return build_timeline_rows(inputs);
}

std::vector<RowKind> kinds_of(const BuiltRows& built) {
  std::vector<RowKind> kinds;
  for (const TimelineRow& row : built.rows) kinds.push_back(row.kind);
  return kinds;
}

TEST(TimelineRows, TheWindowShowsTheNewestEntriesBehindTheEarlierButton) {
  struct Case {
    std::size_t entries;
    std::size_t window;
    std::size_t hidden;
    std::size_t shown;
  };
  for (const Case& c : std::vector<Case>{
           {151, 150, 1, 1}, {400, 150, 250, 150}, {400, 300, 100, 100}, {150, 150, 0, 0}}) {
    std::vector<TimelineEntry> entries;
    for (std::size_t i = 0; i < c.entries; ++i)
      entries.push_back(i % 2 == 0 ? user_entry("u" + std::to_string(i))
                                   : answer_entry("a" + std::to_string(i)));
    const Timeline timeline = rows_timeline(std::move(entries));
    const BuiltRows built = rows_of(timeline, false, c.window);
    if (c.hidden == 0) {
      EXPECT_NE(built.rows.front().kind, RowKind::Earlier);
      continue;
    }
    ASSERT_EQ(built.rows.front().kind, RowKind::Earlier) << c.entries;
    EXPECT_EQ(built.rows.front().hidden, c.hidden);
    EXPECT_EQ(built.rows.front().shown, c.shown);
    // The first entry shown comes right after the button.
    const TimelineRow& next = built.rows[1];
    EXPECT_EQ(next.entry, c.hidden) << c.entries;
  }
}

TEST(TimelineRows, AWindowStartingInsideATurnStillHeadsItWithItsMeta) {
  const Timeline timeline = rows_timeline(
      {user_entry("u"), reasoning_entry("r", true), answer_entry("a", "hi", "t1", true)});
  const BuiltRows built = rows_of(timeline, false, 1);
  EXPECT_EQ(kinds_of(built),
            (std::vector<RowKind>{RowKind::Earlier, RowKind::Meta, RowKind::Entry}));
  EXPECT_EQ(built.rows[1].entry, 2u);
  EXPECT_EQ(built.last_user_message, 0u);
}

TEST(TimelineRows, ToolWorkFoldsByEngine) {
  const Timeline timeline =
      rows_timeline({user_entry("u"), tool_call_entry("m1"), tool_call_entry("m2"),
                     answer_entry("a"), command_entry("c1"), command_entry("c2")});
  // Chat AI: the calls are one tool-run card, the commands one runs card.
  const BuiltRows chat = rows_of(timeline, true);
  EXPECT_EQ(kinds_of(chat), (std::vector<RowKind>{RowKind::User, RowKind::Meta, RowKind::Tools,
                                                  RowKind::Entry, RowKind::Run}));
  EXPECT_EQ(chat.rows[2].indices, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(chat.rows[4].entry, 4u);
  EXPECT_EQ(chat.rows[4].end, 5u);
  // A core engine: step cards, split by the answer.
  const BuiltRows core = rows_of(timeline, false);
  EXPECT_EQ(kinds_of(core), (std::vector<RowKind>{RowKind::User, RowKind::Meta, RowKind::Steps,
                                                  RowKind::Entry, RowKind::Steps}));
  EXPECT_EQ(core.rows[2].indices, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(core.rows[4].indices, (std::vector<std::size_t>{4, 5}));
  EXPECT_NE(core.keys[2], chat.keys[2]);
}

TEST(TimelineRows, ReasoningFoldsIntoTheStepsOnlyOnceTheTurnEnded) {
  const auto turn = [](bool ended) {
    return rows_timeline(
        {user_entry("u"), command_entry("c1"), reasoning_entry("r", ended), command_entry("c2")});
  };
  const Timeline ended = turn(true);
  const BuiltRows folded = rows_of(ended);
  EXPECT_EQ(kinds_of(folded), (std::vector<RowKind>{RowKind::User, RowKind::Meta, RowKind::Steps}));
  EXPECT_EQ(folded.rows[2].indices, (std::vector<std::size_t>{1, 3}));

  const Timeline running = turn(false);
  const BuiltRows split = rows_of(running);
  EXPECT_EQ(kinds_of(split), (std::vector<RowKind>{RowKind::User, RowKind::Meta, RowKind::Steps,
                                                   RowKind::Entry, RowKind::Steps}));
  EXPECT_EQ(split.rows[3].entry, 2u);
  // In a Chat AI turn the ended reasoning joins the tool-run card.
  const Timeline tools = rows_timeline(
      {user_entry("u"), tool_call_entry("m1"), reasoning_entry("r", true), web_search_entry("w")});
  EXPECT_EQ(rows_of(tools, true).rows[2].indices, (std::vector<std::size_t>{1, 2, 3}));
}

TEST(TimelineRows, SearchesAfterTheOnlyAnswerDrawAboveIt) {
  const Timeline timeline = rows_timeline(
      {user_entry("u"), answer_entry("a"), web_search_entry("w1"), web_search_entry("w2")});
  const BuiltRows built = rows_of(timeline, true);
  EXPECT_EQ(kinds_of(built),
            (std::vector<RowKind>{RowKind::User, RowKind::Meta, RowKind::Tools, RowKind::Entry}));
  EXPECT_EQ(built.rows[2].indices, (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(built.rows[3].entry, 1u);
}

TEST(TimelineRows, ABlankAnswerDrawsOnceItHasTextOrTheTurnEnded) {
  for (const auto& [answer, drawn] :
       std::vector<std::pair<TimelineEntry, bool>>{{answer_entry("a", ""), false},
                                                   {answer_entry("a", "Hi"), true},
                                                   {answer_entry("a", "", "t1", true), true}}) {
    const Timeline timeline = rows_timeline({user_entry("u"), answer});
    const std::vector<RowKind> kinds = kinds_of(rows_of(timeline));
    EXPECT_EQ(std::ranges::count(kinds, RowKind::Entry), drawn ? 1 : 0);
  }
}

TEST(TimelineRows, ARunningTurnEndsWithItsLiveHeaderAndStatusLine) {
  const Timeline waiting = rows_timeline({user_entry("u")}, "t1");
  const BuiltRows before = rows_of(waiting);
  EXPECT_EQ(kinds_of(before),
            (std::vector<RowKind>{RowKind::User, RowKind::LiveMeta, RowKind::Working}));

  const Timeline answering = rows_timeline({user_entry("u"), answer_entry("a", "Hel")}, "t1");
  const BuiltRows after = rows_of(answering);
  EXPECT_EQ(kinds_of(after),
            (std::vector<RowKind>{RowKind::User, RowKind::Meta, RowKind::Entry, RowKind::Working}));
  // Streaming measures the answer's row and the status line again, not the rows above.
  EXPECT_EQ(after.last_entry_row, 2u);
  // The rows before the answer keep their keys.
  EXPECT_EQ(before.keys[0], after.keys[0]);
}

TEST(TimelineRows, PendingQuestionsRideWithTheRunHoldingTheLastWork) {
  const Timeline timeline =
      rows_timeline({user_entry("u"), command_entry("c1"), answer_entry("a", "Let me ask"),
                     command_entry("c2"), questions_entry("q")});
  const BuiltRows built = rows_of(timeline);
  ASSERT_EQ(kinds_of(built),
            (std::vector<RowKind>{RowKind::User, RowKind::Meta, RowKind::Steps, RowKind::Entry,
                                  RowKind::Steps, RowKind::Entry}));
  EXPECT_FALSE(built.rows[2].shows_request);
  EXPECT_TRUE(built.rows[4].shows_request);
  EXPECT_EQ(built.rows[4].entry, 4u);
}

TEST(TimelineRows, FilesCardsSavedFilesAndNotes) {
  const Timeline timeline =
      rows_timeline({user_entry("u"), file_change_entry("f", {"a.md", "b.txt"}),
                     answer_entry("a", "Wrote them", "t1", true)});
  RowInputs inputs;
  inputs.session_key = "s1";
  inputs.timeline = &timeline;
  inputs.chat_ai = true;
  inputs.has_changed_files = [](std::span<const std::size_t> indices) { return !indices.empty(); };
  inputs.note_count = [](std::string_view turn) -> std::size_t { return turn == "t1" ? 2 : 0; };
  inputs.side_signature = "side-1:0;";
  const BuiltRows chat = build_timeline_rows(inputs);
  // The two-file change shows in the files card only.
  EXPECT_EQ(kinds_of(chat),
            (std::vector<RowKind>{RowKind::User, RowKind::Meta, RowKind::Entry, RowKind::Files,
                                  RowKind::Saved, RowKind::Notes, RowKind::Side}));
  EXPECT_EQ(chat.rows[3].indices, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(chat.rows[4].files, (std::vector<std::string>{"a.md", "b.txt"}));
  EXPECT_EQ(chat.rows[5].turn_id, "t1");
  // The step card of a core turn shows the change inline: no files card.
  inputs.chat_ai = false;
  const std::vector<RowKind> core = kinds_of(build_timeline_rows(inputs));
  EXPECT_EQ(std::ranges::count(core, RowKind::Files), 0);
  EXPECT_EQ(std::ranges::count(core, RowKind::Steps), 1);
}

TEST(TimelineRows, WithoutAnOpenSessionOneRowStands) {
  RowInputs inputs;
  EXPECT_EQ(kinds_of(build_timeline_rows(inputs)), (std::vector<RowKind>{RowKind::Welcome}));
  inputs.session_key = "s1";
  EXPECT_EQ(kinds_of(build_timeline_rows(inputs)), (std::vector<RowKind>{RowKind::Welcome}));
  inputs.opening = true;
  EXPECT_EQ(kinds_of(build_timeline_rows(inputs)), (std::vector<RowKind>{RowKind::Opening}));
}

TEST(TimelineRows, KeysStayWhileRowsStayAndChangeWithWhatTheyShow) {
  const auto keys_of = [](std::vector<TimelineEntry> entries, bool chat_ai) {
    const Timeline timeline = rows_timeline(std::move(entries));
    return rows_of(timeline, chat_ai).keys;
  };
  const auto one = keys_of({user_entry("u"), command_entry("c1")}, false);
  const auto two = keys_of({user_entry("u"), command_entry("c1"), command_entry("c2")}, false);
  EXPECT_EQ(one[0], two[0]);
  EXPECT_EQ(one[1], two[1]);
  // The step card holds one more command: a new row.
  EXPECT_NE(one[2], two[2]);
  const auto settled = [] {
    TimelineEntry command = command_entry("c1");
    command.settled = true;
    return command;
  };
  EXPECT_NE(keys_of({user_entry("u"), settled()}, false)[2], one[2]);
  // Every key of a build is its own.
  const auto many = keys_of({user_entry("u1"), answer_entry("a1", "x"), user_entry("u2", "t2"),
                             answer_entry("a2", "y", "t2")},
                            false);
  std::vector<std::uint64_t> sorted = many;
  std::ranges::sort(sorted);
  EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end());
}

}  // namespace
}  // namespace kestrov_ide::workspace::timeline_list

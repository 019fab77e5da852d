#include <gtest/gtest.h>

#include "engine/mapping/loaded_thread.h"

namespace kestrov_ide_engine::mapping {
namespace {

using kestrov_kernel::Json;
using records::ServiceTier;

protocol::ThreadResumeResponse resume_answer(std::string_view text) {
  auto read = protocol::ThreadResumeResponse::deserialize(Json::parse(text));
  if (!read) throw std::runtime_error(read.error().text);
  return std::move(*read);
}

std::vector<std::string> turn_ids(const records::LoadedThread& loaded) {
  std::vector<std::string> ids;
  for (const auto& turn : loaded.turns) ids.push_back(turn.id);
  return ids;
}

TEST(LoadedThread, TurnsComeFromThePageOldestFirstElseFromTheThread) {
  const std::string thread =
      R"("thread": {"id": "t", "turns": [{"id": "x", "status": "completed"},)"
      R"( {"id": "y", "status": "completed"}]})";
  struct Case {
    std::string page;
    std::vector<std::string> ids;
  };
  for (const Case& c : {
           Case{R"(, "initialTurnsPage": {"data": [{"id": "C", "status": "completed"},)"
                R"( {"id": "B", "status": "completed"}, {"id": "A", "status": "completed"}]})",
                {"A", "B", "C"}},
           // An empty page wins over the thread's own turns.
           Case{R"(, "initialTurnsPage": {"data": []})", {}},
           Case{"", {"x", "y"}},
       }) {
    EXPECT_EQ(turn_ids(loaded_thread_from_resume(resume_answer("{" + thread + c.page + "}"))),
              c.ids)
        << c.page;
  }
}

TEST(LoadedThread, EffortServiceTierAndModel) {
  struct Case {
    const char* answer;
    std::optional<std::string> effort;
    records::ServiceTier tier;
    std::optional<std::string> model;
  };
  for (const Case& c : {
           Case{R"({"thread": {"id": "t", "reasoningEffort": "low", "model": "own"},)"
                R"( "reasoningEffort": " HIGH ", "serviceTier": " Priority ", "model": "m"})",
                "high", records::ServiceTier::Fast, "m"},
           // Without the answer's effort the thread's own counts; an empty model drops the
           // thread's.
           Case{R"({"thread": {"id": "t", "reasoningEffort": "Low", "model": "own"},)"
                R"( "serviceTier": "default"})",
                "low", records::ServiceTier::Default, std::nullopt},
           // A blank effort of the answer leaves none, even when the thread has one.
           Case{R"({"thread": {"id": "t", "reasoningEffort": "low"}, "reasoningEffort": "  ",)"
                R"( "serviceTier": "flex"})",
                std::nullopt, records::ServiceTier::Unknown, std::nullopt},
           Case{R"({"thread": {"id": "t"}})", std::nullopt, records::ServiceTier::Unknown,
                std::nullopt},
       }) {
    records::LoadedThread loaded = loaded_thread_from_resume(resume_answer(c.answer));
    EXPECT_EQ(loaded.reasoning_effort, c.effort) << c.answer;
    EXPECT_EQ(loaded.service_tier, c.tier) << c.answer;
    EXPECT_EQ(loaded.summary.model, c.model) << c.answer;
  }
}

TEST(ConvertTurn, StatusesTimesErrorsAndItems) {
  struct Case {
    const char* status;
    std::uint8_t expected;
  };
  for (const Case& c :
       {Case{"completed", timeline::TURN_COMPLETED},
        Case{"interrupted", timeline::TURN_INTERRUPTED}, Case{"failed", timeline::TURN_FAILED},
        Case{"inProgress", timeline::TURN_OPEN}, Case{"paused", timeline::TURN_COMPLETED}}) {
    EXPECT_EQ(
        convert_turn(protocol::Turn::deserialize(Json{{"id", "u"}, {"status", c.status}}).value())
            .status,
        c.expected)
        << c.status;
  }

  auto turn = protocol::Turn::deserialize(Json::parse(R"({
    "id": "u", "status": "failed", "startedAt": 10, "completedAt": -1,
    "error": {"message": "quota", "additionalDetails": "more"},
    "items": [{"type": "agentMessage", "id": "a", "text": "hi"},
              {"type": "agentMessage", "id": "b", "text": 5}]})"));
  ASSERT_TRUE(turn);
  timeline::TurnRecord record = convert_turn(std::move(*turn));
  EXPECT_EQ(record.started_at, 10u);
  EXPECT_EQ(record.completed_at, std::nullopt);
  // The error keeps its message only.
  EXPECT_EQ(record.error, (timeline::TurnError{"quota", std::nullopt}));
  // An item that does not read stays in its place as an unknown item.
  ASSERT_EQ(record.items.size(), 2u);
  EXPECT_EQ(record.items[0], (std::pair<std::string, timeline::TimelineItem>{
                                 "a", timeline::TimelineItem::Agent{"hi"}}));
  EXPECT_EQ(record.items[1].first, "b");
  EXPECT_NE(record.items[1].second.get_if<timeline::TimelineItem::Unknown>(), nullptr);
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping

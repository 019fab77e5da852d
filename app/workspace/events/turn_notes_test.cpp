#include "app/workspace/events/turn_notes.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::events {
namespace {

using kestrov_ide_engine::api::TokenUsageSummary;
using Json = kestrov_kernel::Json;

TokenUsageSummary counts(std::int64_t input, std::int64_t cached, std::int64_t last = 0) {
  return {.input_tokens = input, .cached_input_tokens = cached, .last_total_tokens = last};
}

UsageContext after(TokenUsageSummary previous, std::uint64_t now = 10'000) {
  return {.previous = previous, .turn = "t1", .now = now};
}

std::vector<TurnNote> notes_of(const TurnNotes& notes, const std::string& turn) {
  auto it = notes.by_turn.find(turn);
  return it == notes.by_turn.end() ? std::vector<TurnNote>{} : it->second;
}

TEST(CacheMissNote, NeedsMostOfAtLeast30000NewInputTokensToMissACacheInUse) {
  struct Case {
    const char* name;
    TokenUsageSummary previous;
    TokenUsageSummary now;
    std::optional<std::int64_t> uncached;
  };
  const Case cases[] = {
      {"a miss", counts(100'000, 90'000), counts(140'000, 91'000), 39'000},
      {"too little new input", counts(100'000, 90'000), counts(129'999, 90'000), std::nullopt},
      {"no cache in use", counts(100'000, 0), counts(200'000, 0), std::nullopt},
      {"a tenth from the cache", counts(100'000, 90'000), counts(140'000, 94'000), std::nullopt},
      {"counts went down", counts(100'000, 90'000), counts(10, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    TurnNotes notes;
    note_token_usage(notes, c.now, after(c.previous));
    const auto list = notes_of(notes, "t1");
    if (!c.uncached) {
      EXPECT_TRUE(list.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(list.size(), 1u) << c.name;
    EXPECT_EQ(std::get<CacheMiss>(list[0]).uncached_tokens, *c.uncached) << c.name;
  }
}

TEST(CacheMissNote, OnePerTurn) {
  TurnNotes notes;
  note_token_usage(notes, counts(140'000, 91'000), after(counts(100'000, 90'000)));
  note_token_usage(notes, counts(180'000, 92'000), after(counts(140'000, 91'000)));
  EXPECT_EQ(notes_of(notes, "t1").size(), 1u);
}

TEST(CacheMissNote, TheReasonComesFromTheModelAndTheRest) {
  struct Case {
    const char* name;
    std::optional<std::string> last_model;
    std::optional<std::string> model;
    std::optional<std::uint64_t> last_usage;
    std::uint64_t now;
    CacheMissReason reason;
    std::uint64_t idle_minutes;
  };
  const Case cases[] = {
      {"model changed after a long pause", "a", "b", 1'000, 100'000, CacheMissReason::ModelChanged,
       0},
      {"ten idle minutes", "a", "a", 1'000, 1'600, CacheMissReason::Idle, 10},
      {"4 min 59 s", "a", "a", 1'000, 1'299, CacheMissReason::NotKept, 0},
      {"the clock went back", "a", "a", 5'000, 1'000, CacheMissReason::NotKept, 0},
      {"model unknown: not the shown session", "a", std::nullopt, 1'000, 1'600,
       CacheMissReason::Idle, 10},
  };
  for (const Case& c : cases) {
    TurnNotes notes{.last_usage_time = c.last_usage, .last_model = c.last_model};
    UsageContext context = after(counts(100'000, 90'000), c.now);
    context.model = c.model;
    note_token_usage(notes, counts(140'000, 91'000), context);
    const auto list = notes_of(notes, "t1");
    ASSERT_EQ(list.size(), 1u) << c.name;
    const auto& miss = std::get<CacheMiss>(list[0]);
    EXPECT_EQ(miss.reason, c.reason) << c.name;
    EXPECT_EQ(miss.idle_minutes, c.idle_minutes) << c.name;
    EXPECT_EQ(notes.last_usage_time, c.now) << c.name;
    // An unknown model leaves the last one as it was.
    EXPECT_EQ(notes.last_model, c.model ? c.model : c.last_model) << c.name;
  }
}

TEST(ModelRerouteNote, OnePerTurnAndPairOfDifferentModels) {
  struct Case {
    const char* name;
    Json params;
    std::size_t notes;
  };
  const Case cases[] = {
      {"switched", Json{{"turnId", "t1"}, {"fromModel", "a"}, {"toModel", "b"}}, 1},
      {"same model", Json{{"turnId", "t1"}, {"fromModel", "a"}, {"toModel", "a"}}, 0},
      {"no turn", Json{{"fromModel", "a"}, {"toModel", "b"}}, 0},
      {"empty turn", Json{{"turnId", ""}, {"fromModel", "a"}, {"toModel", "b"}}, 0},
      {"turn not a string", Json{{"turnId", 3}, {"fromModel", "a"}, {"toModel", "b"}}, 0},
      {"not an object", Json::array({"t1"}), 0},
      {"a missing model counts as empty", Json{{"turnId", "t1"}, {"toModel", "b"}}, 1},
  };
  for (const Case& c : cases) {
    TurnNotes notes;
    note_model_reroute(notes, c.params);
    note_model_reroute(notes, c.params);
    EXPECT_EQ(notes_of(notes, "t1").size(), c.notes) << c.name;
  }
  TurnNotes notes;
  note_model_reroute(notes, Json{{"turnId", "t1"}, {"toModel", "b"}});
  EXPECT_EQ(notes_of(notes, "t1"), (std::vector<TurnNote>{ModelRerouted{"", "b"}}));
}

TEST(CompactionNote, TheNextTokenUseCompletesIt) {
  TurnNotes notes;
  note_compaction(notes, "c1", 0);  // nothing used yet: nothing to save
  EXPECT_TRUE(notes.compactions.empty());
  note_compaction(notes, "c1", 50'000);
  note_compaction(notes, "c1", 70'000);  // seen twice: kept once
  EXPECT_EQ(notes.compactions.at("c1"), (Compaction{.tokens_before = 50'000}));
  note_token_usage(notes, counts(0, 0, 12'000), {.now = 5});
  EXPECT_EQ(notes.compactions.at("c1"),
            (Compaction{.tokens_before = 50'000, .tokens_after = 12'000}));
  EXPECT_FALSE(notes.pending_compaction);
}

}  // namespace
}  // namespace kestrov_ide::workspace::events

#include <gtest/gtest.h>

#include "app/workspace/entries/marker_texts.h"
#include "app/workspace/entries/testing_request_entries.h"

namespace kestrov_ide::workspace::entries {
namespace {

using kestrov_ide_engine::timeline::MarkerKind;

TEST(MarkerTexts, LineByKind) {
  kestrov_kernel::ScopedUiLanguage english(true);
  struct Case {
    MarkerKind kind;
    std::optional<std::string> text;
    std::string_view icon;
    std::string_view line;
  };
  const Case cases[] = {
      {MarkerKind::ReviewEntered, "the last commit", "search", "Reviewing the last commit"},
      {MarkerKind::ReviewEntered, std::nullopt, "search", "Reviewing code…"},
      {static_cast<MarkerKind>(7), std::nullopt, "search", "Reviewing code…"},
      {MarkerKind::ReviewExited, "ignored", "circle-check", "Finished code review"},
      {MarkerKind::Slept, "5 minutes", "pause", "Paused for 5 minutes"},
      {MarkerKind::Slept, std::nullopt, "pause", "Paused…"},
      {MarkerKind::HookPrompt, "lint", "info", "Hook: lint"},
      {MarkerKind::HookPrompt, std::nullopt, "info", "Hook ran"},
  };
  for (const Case& c : cases) {
    const MarkerLine line = marker_line(c.kind, c.text);
    EXPECT_EQ(line.icon, c.icon) << c.line;
    EXPECT_EQ(line.text, c.line);
  }
}

TEST(MarkerTexts, CompactionFromCountsOrItsOwnText) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const std::string plain = "Compacted conversation to free up context";
  struct Case {
    std::optional<CompactionCounts> counts;
    std::optional<std::string> text;
    bool in_session;
    std::string line;
  };
  const Case cases[] = {
      {CompactionCounts{.before = 120'000, .after = 30'000}, "5", true,
       "Context compacted: 120K → 30K tokens · Saved 90K tokens"},
      {CompactionCounts{.before = 30'000, .after = 30'000}, std::nullopt, true,
       "Context compacted: 30K → 30K tokens"},
      {CompactionCounts{.before = 50'000}, std::nullopt, true, "Context compacted from 50K tokens"},
      {std::nullopt, "+1500", true, "Context compacted · Saved 1.5K tokens"},
      {std::nullopt, "0", true, plain},
      {std::nullopt, "-20", true, plain},
      {std::nullopt, " 20", true, plain},
      {std::nullopt, "20 tokens", true, plain},
      {std::nullopt, "+", true, plain},
      {std::nullopt, "99999999999999999999", true, plain},
      {std::nullopt, "1500", false, plain},
      {CompactionCounts{.before = 1, .after = 0}, "1500", false, plain},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compaction_text(c.counts, c.text, c.in_session), c.line) << c.text.value_or("(none)");
}

class LineEntryTest : public testing::RequestEntryTest {};

TEST_F(LineEntryTest, WebSearchUnsupportedAndMarkerRows) {
  push("ws-1", Item{Item::WebSearch{.query = "sqlite wal mode"}});
  push("ws-2", Item{Item::WebSearch{}});
  push("u-1", Item{Item::Unknown{.type_name = "hologram"}});
  push("m-1", Item{Item::Marker{.text = "+2000", .kind = MarkerKind::Compacted}});
  compactions_["m-1"] = events::Compaction{.tokens_before = 8000, .tokens_after = 2000};
  const std::pair<const char*, const char*> rows[] = {
      {"ws-1", "Web search: sqlite wal mode"},
      {"ws-2", "Web search"},
      {"u-1", "“hologram” is not shown in the app yet"},
      {"m-1", "Context compacted: 8K → 2K tokens · Saved 6K tokens"},
  };
  for (const auto& [key, text] : rows) {
    draw_request(key);
    EXPECT_EQ(page_text(), text);
  }
  in_session_ = false;
  draw_request("m-1");
  EXPECT_EQ(page_text(), "Compacted conversation to free up context");
}

TEST_F(LineEntryTest, VietnameseUnsupportedRow) {
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  push("u-1", Item{Item::Unknown{.type_name = "hologram"}});
  draw_request("u-1");
  EXPECT_EQ(page_text(), "Mục “hologram” chưa hiện được trong ứng dụng");
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries

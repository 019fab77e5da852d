#include "app/workspace/composer/context_gauge.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/workspace/composer/model_pricing.h"
#include "engine/conversation/timeline.h"
#include "kernel/json_text.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::composer {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::Timeline;
using kestrov_ide_engine::conversation::TimelineEntry;
using Item = kestrov_ide_engine::timeline::TimelineItem;
using kestrov_kernel::Json;

TokenUsageSummary usage(std::int64_t input, std::int64_t cached, std::int64_t output,
                        std::int64_t last = 0) {
  return {.input_tokens = input,
          .cached_input_tokens = cached,
          .output_tokens = output,
          .last_total_tokens = last};
}

TEST(ContextGaugeTest, PercentIsRoundedHalfUpAtLeastOneAndAtMostAHundred) {
  struct Case {
    std::int64_t used, window;
    int percent;
  };
  const Case cases[] = {
      {0, 256'000, 0},
      {1, 256'000, 1},
      {204'800, 256'000, 80},
      {202'239, 256'000, 79},
      {202'240, 256'000, 79},
      {203'520, 256'000, 80},
      {300'000, 256'000, 100},
      {255'999, 256'000, 100},
      {1'279, 256'000, 1},
      {1'280, 256'000, 1},
      {3'840, 256'000, 2},
      {5, 0, 0},
      {-5, 100, 0},
      {std::numeric_limits<std::int64_t>::max() - 1, std::numeric_limits<std::int64_t>::max(), 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(context_percent(c.used, c.window), c.percent) << c.used << " of " << c.window;
  }
  EXPECT_TRUE(context_warning(80));
  EXPECT_FALSE(context_warning(79));
}

TEST(ContextGaugeTest, WindowAndUsedTokensComeFromTheFirstSourceThatHasThem) {
  TokenUsageSummary reported = usage(5'000, 0, 10);
  reported.context_window = 128'000;
  EXPECT_EQ(context_window_for(200'000, 400'000, reported), 200'000);
  EXPECT_EQ(context_window_for(0, 400'000, reported), 400'000) << "an override of 0 is off";
  EXPECT_EQ(context_window_for(std::nullopt, 0, reported), 128'000);
  EXPECT_EQ(context_window_for(std::nullopt, std::nullopt, usage(1, 0, 0)), 256'000);
  EXPECT_EQ(context_window_for(-1, -1, std::nullopt), 256'000);

  const TimelineTally tally{.text_bytes = 4'003};
  EXPECT_EQ(used_context_tokens(usage(5'000, 0, 0, 7'000), tally), 7'000);
  EXPECT_EQ(used_context_tokens(usage(5'000, 0, 0, 0), tally), 5'000);
  EXPECT_EQ(used_context_tokens(usage(0, 0, 9, 0), tally), 1'000);
  EXPECT_EQ(used_context_tokens(std::nullopt, tally), 1'000);
  EXPECT_EQ(used_context_tokens(std::nullopt, {}), 0);
}

TEST(ContextGaugeTest, TalliesTheTimeline) {
  Timeline timeline("t");
  auto push = [&](Item item, std::string key) {
    timeline.push(TimelineEntry{.body = std::move(item), .key = std::move(key)});
  };
  push(Item::User{.text = "12345678"}, "u");
  push(Item::Agent{.text = "abcd"}, "a");
  push(Item::Plan{.text = "pppp"}, "p");
  push(Item::Command{.command = "ls", .output = std::string(5'000, 'o')}, "c1");
  push(Item::Command{.command = "pwd", .output = "out"}, "c2");
  push(Item::Files{}, "f");
  push(Item::Marker{.kind = kestrov_ide_engine::timeline::MarkerKind::Compacted}, "m1");
  push(Item::Marker{.kind = kestrov_ide_engine::timeline::MarkerKind::Slept}, "m2");
  push(Item::Reasoning{.parts = {"not counted"}}, "r");
  timeline.push_local_notice(1, "not counted either");

  EXPECT_EQ(tally_timeline(timeline), (TimelineTally{.text_bytes = 8 + 4 + 4 + 2 + 2'000 + 3 + 3,
                                                     .messages = 2,
                                                     .commands = 2,
                                                     .file_updates = 1,
                                                     .compactions = 1}));
}

TEST(ContextGaugeTest, ShownUnlessAnAgentComposerHasNoSessionAtAll) {
  EXPECT_TRUE(context_gauge_shown(EngineKind::Chat, false, false, false));
  EXPECT_FALSE(context_gauge_shown(EngineKind::Core, false, false, false));
  EXPECT_FALSE(context_gauge_shown(EngineKind::Harness, false, false, false));
  EXPECT_TRUE(context_gauge_shown(EngineKind::Core, true, false, false));
  EXPECT_TRUE(context_gauge_shown(EngineKind::Core, false, true, false));
  EXPECT_TRUE(context_gauge_shown(EngineKind::Harness, false, false, true));
}

TEST(ContextGaugeTest, LabelAndTooltipInBothLanguages) {
  GaugeTooltip gauge{.percent = 42,
                     .used = 107'520,
                     .window = 256'000,
                     .usage = usage(120'000, 30'000, 4'000),
                     .cost = "$0.12",
                     .compactions = 1};
  {
    kestrov_kernel::ScopedUiLanguage english(true);
    EXPECT_EQ(context_gauge_label(42, true), "Context 42%");
    EXPECT_EQ(context_gauge_label(42, false), "42%");
    EXPECT_EQ(
        context_gauge_tooltip(gauge),
        (std::vector<std::string>{"Context & Token Info · 42% · 107.5K / 256K", "In 120K · out 4K",
                                  "Cache hits 25%", "This session ≈ $0.12", "Compacted 1 time"}));
    gauge.compactions = 3;
    EXPECT_EQ(context_gauge_tooltip(gauge).back(), "Compacted 3 times");
    // A fresh session: no cache line, no cost, no compactions.
    EXPECT_EQ(context_gauge_tooltip({}),
              (std::vector<std::string>{"Context & Token Info · 0% · 0 / 256K", "In 0 · out 0"}));
  }
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(context_gauge_label(7, true), "Ngữ cảnh 7%");
  const std::vector<std::string> lines = context_gauge_tooltip(gauge);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "Trúng cache 25%");
  EXPECT_EQ(lines[3], "Phiên này ≈ $0.12");
  EXPECT_EQ(lines[4], "Đã nén 3 lần");
}

TEST(ContextGaugeTest, CacheHitsAreClampedToTheInput) {
  EXPECT_EQ(cache_hit_percent(std::nullopt), std::nullopt);
  EXPECT_EQ(cache_hit_percent(usage(0, 10, 5)), std::nullopt);
  EXPECT_EQ(cache_hit_percent(usage(3, 1, 0)), 33);
  EXPECT_EQ(cache_hit_percent(usage(100, 500, 0)), 100);
  EXPECT_EQ(cache_hit_percent(usage(100, -5, 0)), 0);
}

TEST(ModelPricingTest, PricesTokensByTheRecord) {
  const Json full = Json::parse(R"({"unit":"token","input_per_million":2,
      "output_per_million":8,"cached_input_per_million":0.5,"currency":"USD"})");
  const Json input_only = Json::parse(R"({"unit":"token_request","input_per_million":1000})");
  struct Case {
    const char* what;
    Json price;
    PricedTokens tokens;
    std::optional<ModelCost> cost;
  };
  const Case cases[] = {
      {"every price", full, {1'000'000, 200'000, 500'000}, ModelCost{"USD", 1.6 + 0.1 + 4}},
      {"cached above input counts as all input",
       full,
       {100, 900, 0},
       ModelCost{"USD", 100 * 0.5 / 1e6}},
      {"negative counts are none", full, {-5, -5, -5}, ModelCost{"USD", 0}},
      {"output and cache at the input price, in VND",
       input_only,
       {3'000, 1'000, 1'000},
       ModelCost{"VND", 4.0}},
      {"no input price",
       Json::parse(R"({"unit":"token","output_per_million":1})"),
       {1, 0, 1},
       std::nullopt},
      {"input price as text",
       Json::parse(R"({"unit":"token","input_per_million":"2"})"),
       {1, 0, 1},
       std::nullopt},
      {"another unit",
       Json::parse(R"({"unit":"request","input_per_million":2})"),
       {1, 0, 1},
       std::nullopt},
      {"no unit", Json::parse(R"({"input_per_million":2})"), {1, 0, 1}, std::nullopt},
      {"not an object", Json::parse("[1]"), {1, 0, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ModelCost> cost = parse_model_pricing(c.tokens, c.price);
    ASSERT_EQ(cost.has_value(), c.cost.has_value());
    if (!cost) continue;
    EXPECT_EQ(cost->currency, c.cost->currency);
    EXPECT_DOUBLE_EQ(cost->amount, c.cost->amount);
  }
}

TEST(ModelPricingTest, TheGaugeShowsOnlyACostAboveZero) {
  const Json price = Json::parse(R"({"unit":"token","input_per_million":2,"currency":"USD"})");
  kestrov_kernel::ScopedUiLanguage english(true);
  EXPECT_EQ(session_cost_text(usage(1'000'000, 0, 0), price), "$2.00");
  EXPECT_EQ(session_cost_text(usage(0, 0, 0), price), std::nullopt);
  EXPECT_EQ(session_cost_text(std::nullopt, price), std::nullopt);
  EXPECT_EQ(session_cost_text(usage(1'000'000, 0, 0), Json::object()), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer

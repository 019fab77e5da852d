#include "app/workspace/composer/context_gauge.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/kit/format.h"
#include "app/workspace/composer/model_pricing.h"
#include "engine/conversation/timeline.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::composer {
namespace {

using kestrov_kernel::tr;
using Item = kestrov_ide_engine::timeline::TimelineItem;

// A command's output counts with at most this many bytes.
constexpr std::int64_t COUNTED_OUTPUT_BYTES = 2'000;
constexpr std::int64_t BYTES_PER_TOKEN = 4;

std::int64_t size_of(const std::string& text) {
  return static_cast<std::int64_t>(text.size());
}

void tally_item(const Item& item, TimelineTally& tally) {
  std::visit(kestrov_kernel::overloaded{
                 [&](const Item::User& user) {
                   ++tally.messages;
                   tally.text_bytes += size_of(user.text);
                 },
                 [&](const Item::Agent& agent) {
                   ++tally.messages;
                   tally.text_bytes += size_of(agent.text);
                 },
                 [&](const Item::Plan& plan) { tally.text_bytes += size_of(plan.text); },
                 [&](const Item::Command& command) {
                   ++tally.commands;
                   tally.text_bytes += size_of(command.command) +
                                       std::min(size_of(command.output), COUNTED_OUTPUT_BYTES);
                 },
                 [&](const Item::Files&) { ++tally.file_updates; },
                 [&](const Item::Marker& marker) {
                   if (marker.kind == kestrov_ide_engine::timeline::MarkerKind::Compacted) {
                     ++tally.compactions;
                   }
                 },
                 [](const Item::Reasoning&) {},
                 [](const Item::StepList&) {},
                 [](const Item::HarnessTool&) {},
                 [](const Item::Tool&) {},
                 [](const Item::SubAgent&) {},
                 [](const Item::Image&) {},
                 [](const Item::WebSearch&) {},
                 [](const Item::Unknown&) {},
             },
             item.kind);
}

std::string compact(std::int64_t count) {
  return kit::format_compact_number(count);
}

}  // namespace

std::int64_t context_window_for(std::optional<std::int64_t> custom_window,
                                std::optional<std::int64_t> model_window,
                                const std::optional<TokenUsageSummary>& usage) {
  for (std::optional<std::int64_t> window :
       {custom_window, model_window, usage ? usage->context_window : std::nullopt}) {
    if (window && *window > 0) return *window;
  }
  return DEFAULT_CONTEXT_WINDOW;
}

TimelineTally tally_timeline(const kestrov_ide_engine::conversation::Timeline& timeline) {
  TimelineTally tally;
  for (const auto& entry : timeline.entries()) {
    if (const Item* item = entry.body.get_if<Item>()) tally_item(*item, tally);
  }
  return tally;
}

std::int64_t used_context_tokens(const std::optional<TokenUsageSummary>& usage,
                                 const TimelineTally& tally) {
  if (usage && usage->last_total_tokens > 0) return usage->last_total_tokens;
  if (usage && usage->input_tokens > 0) return usage->input_tokens;
  return tally.text_bytes / BYTES_PER_TOKEN;
}

int context_percent(std::int64_t used, std::int64_t window) {
  if (used <= 0 || window <= 0) return 0;
  if (used >= window) return 100;
  // Wide enough for any count times 100.
  const __int128 rounded = (static_cast<__int128>(used) * 100 + window / 2) / window;
  return static_cast<int>(std::clamp<__int128>(rounded, 1, 100));
}

bool context_warning(int percent) {
  return percent >= CONTEXT_WARNING_PERCENT;
}

std::optional<int> cache_hit_percent(const std::optional<TokenUsageSummary>& usage) {
  if (!usage || usage->input_tokens <= 0) return std::nullopt;
  const std::int64_t cached =
      std::clamp<std::int64_t>(usage->cached_input_tokens, 0, usage->input_tokens);
  return static_cast<int>(cached * 100 / usage->input_tokens);
}

bool context_gauge_shown(kestrov_ide_engine::api::EngineKind kind, bool session_record,
                         bool session_key, bool remote_link) {
  return kind == kestrov_ide_engine::api::EngineKind::Chat || session_record || session_key ||
         remote_link;
}

std::optional<std::string> session_cost_text(const std::optional<TokenUsageSummary>& usage,
                                             const kestrov_kernel::Json& price) {
  const TokenUsageSummary counts = usage.value_or(TokenUsageSummary{});
  const std::optional<ModelCost> cost = parse_model_pricing(
      {counts.input_tokens, counts.cached_input_tokens, counts.output_tokens}, price);
  if (!cost || !(cost->amount > 0)) return std::nullopt;
  return kit::format_money({cost->currency, cost->amount},
                           !kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed));
}

std::string context_gauge_label(int percent, bool label_shown) {
  if (!label_shown) return fmt::format("{}%", percent);
  return fmt::format(fmt::runtime(tr("Ngữ cảnh {}%", "Context {}%")), percent);
}

std::vector<std::string> context_gauge_tooltip(const GaugeTooltip& gauge) {
  const TokenUsageSummary usage = gauge.usage.value_or(TokenUsageSummary{});
  std::vector<std::string> lines;
  lines.push_back(fmt::format("{} · {}% · {} / {}",
                              tr("Thông tin Ngữ cảnh & Token", "Context & Token Info"),
                              gauge.percent, compact(gauge.used), compact(gauge.window)));
  lines.push_back(fmt::format(fmt::runtime(tr("Vào {} · ra {}", "In {} · out {}")),
                              compact(usage.input_tokens), compact(usage.output_tokens)));
  if (std::optional<int> hits = cache_hit_percent(gauge.usage)) {
    lines.push_back(fmt::format(fmt::runtime(tr("Trúng cache {}%", "Cache hits {}%")), *hits));
  }
  if (gauge.cost) {
    lines.push_back(
        fmt::format(fmt::runtime(tr("Phiên này ≈ {}", "This session ≈ {}")), *gauge.cost));
  }
  if (gauge.compactions > 0) {
    lines.push_back(kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed)
                        ? fmt::format("Compacted {} time{}", gauge.compactions,
                                      gauge.compactions == 1 ? "" : "s")
                        : fmt::format("Đã nén {} lần", gauge.compactions));
  }
  return lines;
}

}  // namespace kestrov_ide::workspace::composer

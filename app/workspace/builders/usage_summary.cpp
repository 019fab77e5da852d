#include "app/workspace/builders/usage_summary.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::builders {

using kestrov_kernel::tr;

std::string usage_summary_text(const std::string& title, const UsageSummary& usage) {
  std::string text = title;
  const auto line = [&text](std::string next) {
    text += '\n';
    text += next;
  };
  line(fmt::format(fmt::runtime(tr("Vào {} · ra {}", "In {} · out {}")), usage.input_tokens,
                   usage.output_tokens));
  if (usage.cache_hit_percent)
    line(fmt::format(fmt::runtime(tr("Trúng cache {}%", "Cache hits {}%")),
                     *usage.cache_hit_percent));
  if (usage.cost)
    line(fmt::format(fmt::runtime(tr("Phiên này ≈ {}", "This session ≈ {}")), *usage.cost));
  if (usage.compactions != 0) {
    if (kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed))
      line(
          fmt::format("Compacted {} time{}", usage.compactions, usage.compactions == 1 ? "" : "s"));
    else
      line(fmt::format("Đã nén {} lần", usage.compactions));
  }
  return text;
}

}  // namespace kestrov_ide::workspace::builders

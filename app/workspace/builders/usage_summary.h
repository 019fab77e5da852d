#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The usage tooltip of a session: tokens in and out, cache hits, cost and compactions.
namespace kestrov_ide::workspace::builders {

struct UsageSummary {
  // Already formatted ("12.3K").
  std::string input_tokens;
  std::string output_tokens;
  // Present only when known.
  std::optional<std::uint32_t> cache_hit_percent;
  std::optional<std::string> cost;
  std::uint64_t compactions = 0;
};

// The title, then one line per figure that is known, joined by "\n", in the UI language.
std::string usage_summary_text(const std::string& title, const UsageSummary& usage);

}  // namespace kestrov_ide::workspace::builders

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the thinking row of a reasoning entry says.
namespace kestrov_ide::workspace::entries {

struct ReasoningSummary {
  // The first line of the latest part that holds text, as plain words cut to 80
  // characters; none when no part holds text.
  std::optional<std::string> title;
  // Every part that holds text, trimmed, one paragraph each.
  std::string full_text;
};

ReasoningSummary summarize_reasoning(const std::vector<std::string>& parts);

// "Thinking" while the agent thinks, else "Thought".
std::string_view reasoning_state_label(bool thinking);

// Keys in the expanded set that hold what the user chose for a reasoning box: open, or
// closed. With neither, the box is open while the agent thinks.
std::string reasoning_open_key(std::string_view key);
std::string reasoning_closed_key(std::string_view key);

}  // namespace kestrov_ide::workspace::entries

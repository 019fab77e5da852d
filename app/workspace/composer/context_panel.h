#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The panel the context gauge opens: how the session's tokens add up against the window.
namespace kestrov_ide::workspace::composer {

struct ContextPanelFacts {
  std::int64_t window = 0;
  bool custom_window = false;  // the user's own override sets it
  std::int64_t used = 0;
  int percent = 0;
  std::int64_t input = 0;
  std::int64_t cached_input = 0;
  std::int64_t output = 0;
  std::int64_t cumulative = 0;
  std::int64_t compactions = 0;
  std::int64_t messages = 0;
  std::int64_t commands = 0;
  std::int64_t file_updates = 0;
  std::optional<std::string> cost;
  std::optional<std::string> remote_computer;
};

// The title, one row a figure, the counts, the window with where it comes from, and a
// note on what counts toward the limit.
toolkit::Div& context_info_panel(const ContextPanelFacts& facts, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::composer

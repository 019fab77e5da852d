#pragma once

#include <string_view>
#include <vector>

#include "app/workspace/slash/slash_commands.h"

// Helpers for the slash-command tests.
namespace kestrov_ide::workspace::slash::testing {

// The names of `commands`, in their order, for comparing whole lists.
inline std::vector<std::string_view> command_names(
    const std::vector<const SlashCommand*>& commands) {
  std::vector<std::string_view> names;
  for (const SlashCommand* command : commands) names.push_back(command->name);
  return names;
}

}  // namespace kestrov_ide::workspace::slash::testing

#include "app/workspace/slash/slash_line.h"

#include <utility>

#include "app/workspace/slash/slash_query.h"
#include "app/workspace/slash/unknown_command.h"

namespace kestrov_ide::workspace::slash {

SlashLine resolve_slash_line(std::string_view text) {
  std::optional<SlashInvocation> invocation = parse_slash_command(text);
  if (!invocation) return SendAsPrompt{};
  if (const SlashCommand* command = find_slash_command(invocation->word)) {
    return RunSlashCommand{command, std::move(invocation->argument)};
  }
  const std::optional<std::string_view> suggestion = suggest_slash_command(invocation->word);
  if (!invocation->argument.empty() && !suggestion) return SendAsPrompt{};
  return UnknownSlashCommand{unknown_command_message(invocation->word, suggestion)};
}

}  // namespace kestrov_ide::workspace::slash

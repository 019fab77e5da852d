#include "app/workspace/slash/unknown_command.h"

#include <fmt/format.h>

#include <cstddef>

#include "app/workspace/slash/slash_commands.h"
#include "app/workspace/slash/slash_ranking.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::slash {
namespace {

// The command's name, then its aliases.
template <class F>
void for_each_word(const SlashCommand& command, F f) {
  f(command.name);
  for (std::string_view alias : command.aliases) f(alias);
}

std::optional<std::string_view> suggest_for_two_bytes(std::string_view word) {
  for (const SlashCommand& command : SLASH_COMMANDS) {
    bool begins = false;
    for_each_word(command, [&](std::string_view candidate) {
      begins = begins || candidate.starts_with(word);
    });
    if (begins) return command.name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> suggest_slash_command(std::string_view word) {
  if (word.size() < 2) return std::nullopt;
  if (word.size() == 2) return suggest_for_two_bytes(word);
  // Lengths in bytes decide the allowance; the distance itself counts characters.
  const std::size_t allowed = word.size() <= 4 ? 1 : 2;
  std::optional<std::string_view> best;
  std::size_t best_score = allowed + 1;
  for (const SlashCommand& command : SLASH_COMMANDS) {
    for_each_word(command, [&](std::string_view candidate) {
      const std::optional<std::size_t> score =
          candidate.starts_with(word) ? 0 : edit_distance_within(word, candidate, allowed);
      if (score && *score < best_score) {
        best_score = *score;
        best = command.name;
      }
    });
  }
  return best;
}

std::string unknown_command_message(std::string_view word,
                                    std::optional<std::string_view> suggestion) {
  using kestrov_kernel::tr;
  if (suggestion) {
    return fmt::format(
        fmt::runtime(tr("Không có lệnh /{} — có phải ý bạn là /{}? Gõ / để xem danh sách lệnh.",
                        "Unknown command /{} — did you mean /{}? Type / to see all commands.")),
        word, *suggestion);
  }
  return fmt::format(
      fmt::runtime(tr("Không có lệnh /{}. Gõ /help hoặc / để xem các lệnh được hỗ trợ.",
                      "Unknown command /{}. Type /help or / to see available commands.")),
      word);
}

}  // namespace kestrov_ide::workspace::slash

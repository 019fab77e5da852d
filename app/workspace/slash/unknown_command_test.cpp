#include "app/workspace/slash/unknown_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::slash {
namespace unknown_command_test {

TEST(SuggestSlashCommand, ClosestCommandWithinTheAllowance) {
  struct Case {
    std::string_view word;
    std::optional<std::string_view> suggestion;
  };
  const std::vector<Case> cases = {
      {"", std::nullopt},
      {"z", std::nullopt},
      {"r", std::nullopt},  // one byte never, although many commands start with it
      // Two bytes: the first command with a word that begins with them.
      {"re", "recap"},
      {"cl", "clear"},
      {"bt", "side"},  // through its alias
      {"zq", std::nullopt},
      // A word that begins a command scores 0, ahead of closer spellings.
      {"rev", "review"},
      {"revi", "review"},
      {"comp", "compact"},
      {"usa", "status"},  // the name is suggested for an alias
      // Up to 4 bytes one edit is allowed, from 5 bytes two.
      {"revew", "review"},
      {"reveiw", "review"},
      {"contxt", "context"},
      {"hepl", std::nullopt},
      {"xyzzy", std::nullopt},
      // Equally close to mic and mcp: the earlier command wins.
      {"mcc", "mic"},
      // Five bytes but four characters: the allowance counts bytes, the edits characters.
      {"hélo", "help"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(suggest_slash_command(c.word), c.suggestion) << c.word;
  }
}

TEST(UnknownCommandMessage, BothLanguagesWithAndWithoutSuggestion) {
  {
    kestrov_kernel::ScopedUiLanguage english(true);
    EXPECT_EQ(unknown_command_message("contxt", "context"),
              "Unknown command /contxt — did you mean /context? Type / to see all commands.");
    EXPECT_EQ(unknown_command_message("xyzzy", std::nullopt),
              "Unknown command /xyzzy. Type /help or / to see available commands.");
  }
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(unknown_command_message("contxt", "context"),
            "Không có lệnh /contxt — có phải ý bạn là /context? Gõ / để xem danh sách lệnh.");
  EXPECT_EQ(unknown_command_message("xyzzy", std::nullopt),
            "Không có lệnh /xyzzy. Gõ /help hoặc / để xem các lệnh được hỗ trợ.");
}

}  // namespace unknown_command_test
}  // namespace kestrov_ide::workspace::slash

#include "engine/cli/cli_error.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::cli {
namespace {

TEST(ClassifyAuthError, SignInFailuresInAnyLetterCase) {
  const std::pair<const char*, bool> cases[] = {
      {"HTTP 401 Unauthorized", true},
      {"Token Expired", true},
      {"status 14015", true},
      {"Error: NOT LOGGED IN", true},
      {"the gateway OAuth authentication failed", true},
      {"please sign in again", true},
      {"sign-in required", false},
      {"connection refused", false},
      {"", false},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(classify_auth_error(text), expected) << text;
}

TEST(CleanCliError, TheFirstLineWithoutTheLabels) {
  const std::pair<const char*, const char*> cases[] = {
      {"\n\n  Error: boom\r\n  at main.rs:1\n", "boom"},
      {"L\xE1\xBB\x97i: Error: boom", "boom"},
      {"Error: L\xE1\xBB\x97i: boom", "L\xE1\xBB\x97i: boom"},
      {"Error: Error: boom", "boom"},
      {"Error: two words  \nnext", "two words  "},
      {" \t\n ", ""},
      {"Error: ", "Error:"},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(clean_cli_error(text), expected) << text;
}

}  // namespace
}  // namespace kestrov_ide_engine::cli

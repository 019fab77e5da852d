#include "app/workspace/sign_in/sign_in_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::sign_in {
namespace {

TEST(SignInErrors, RecognisesOnlyTextsThatAskForSignIn) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"not signed in", true},
      {"Error: Not Signed In to KESTROV", true},
      {"authentication required", true},
      {"please sign in or reconnect", true},
      {"gateway sign-in required", true},
      {"Gateway OAuth authentication failed: expired", true},
      {"", false},
      {"rate limited", false},
      {"sign in", false},
      {"signed in as ana", false},
      {"authentication", false},
      {"not signed", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(is_sign_in_error(text), expected) << text;
}

TEST(SignInErrors, FailedMessageInBothLanguages) {
  bool english = kestrov_kernel::UI_ENGLISH.load();
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(sign_in_failed_message("denied"), "The sign-in did not go through: denied");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(sign_in_failed_message("denied"), "Chưa đăng nhập được: denied");
  // Braces in the error are text, not placeholders.
  EXPECT_EQ(sign_in_failed_message("{}"), "Chưa đăng nhập được: {}");
  kestrov_kernel::UI_ENGLISH = english;
}

}  // namespace
}  // namespace kestrov_ide::workspace::sign_in

#include "app/workspace/sign_in/friendly_core_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::sign_in {
namespace {

constexpr const char* RECONNECT =
    "KESTROV Gateway OAuth authentication failed (expired token or Keychain storage issue). "
    "Click Sign in to reconnect.";
constexpr const char* SIGN_IN =
    "KESTROV sign-in is required. Click Sign in, then retry your request.";
constexpr const char* TOP_UP = "Insufficient KESTROV wallet balance. Top up (/topup) to continue.";
constexpr const char* NO_MODELS =
    "Could not load the model list. Sign in to KESTROV or check your connection.";

struct FriendlyCase {
  std::string raw;
  std::string shown;
};

TEST(FriendlyCoreError, RewordsWhatTheUserCanActOnAndPassesTheRest) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const std::vector<FriendlyCase> cases = {
      {"GateWay OAuth Authentication FAILED: token", RECONNECT},
      {"request refused: NOT SIGNED IN", SIGN_IN},
      {"authentication required", SIGN_IN},
      // The first matching rule decides: sign-in comes before the wallet.
      {"not signed in and out of credits", SIGN_IN},
      {"Model metadata for 'gpt-x' was not found",
       "Metadata for model 'gpt-x' is not loaded yet (using fallback defaults)."},
      {"Model metadata for 'gpt-x' not found; Model metadata for 'other'",
       "Metadata for model 'gpt-x' is not loaded yet (using fallback defaults)."},
      // No closing apostrophe: the whole rest is the name, braces and all.
      {"not found: Model metadata for '{}x",
       "Metadata for model '{}x' is not loaded yet (using fallback defaults)."},
      // The metadata phrase is matched with its case.
      {"model metadata for 'gpt-x' not found", "model metadata for 'gpt-x' not found"},
      {"model metadata for 'gpt-x' not found: Insufficient_Balance", TOP_UP},
      {"Out Of Credits", TOP_UP},
      {"insufficient balance on the wallet", TOP_UP},
      {"No models are available for this account", NO_MODELS},
      {"rate limited", "rate limited"},
      {"", ""},
  };
  for (const FriendlyCase& c : cases) EXPECT_EQ(friendly_core_error(c.raw), c.shown) << c.raw;
}

TEST(FriendlyCoreError, SpeaksVietnameseWhenTheWindowDoes) {
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(friendly_core_error("not signed in"),
            "Bạn chưa đăng nhập KESTROV. Hãy bấm «Đăng nhập KESTROV» rồi thử gửi lại.");
  EXPECT_EQ(friendly_core_error("Model metadata for 'm1' not found"),
            "Chưa tải được thông số chi tiết của model 'm1' (đang dùng cấu hình mặc định).");
  EXPECT_EQ(friendly_core_error("rate limited"), "rate limited");
}

}  // namespace
}  // namespace kestrov_ide::workspace::sign_in

#include "engine/records/account_summary.h"
#include "engine/records/token_answer.h"
#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::records {
namespace {

using kestrov_kernel::Json;

TEST(ParseAccountSummary, NamesAndTheWalletOfTheDefaultCurrency) {
  struct Case {
    const char* json;
    AccountSummary expected;
  };
  const Case cases[] = {
      {R"({"user": {"email": "a@b.c"}})", {"a@b.c", "a@b.c", {}}},
      {R"({"user": {"email": "a@b.c", "display_name": ""}})", {"a@b.c", "a@b.c", {}}},
      {R"({"user": {"email": 5, "display_name": "Ann"}})", {"Ann", "", {}}},
      {R"({"currency": {"default": "USD"},
           "wallets": [{"currency": "VND", "balance": 1000}, {"currency": "USD", "balance": 2.5}]})",
       {"", "", Wallet{"USD", 2.5}}},
      {R"({"currency": {"default": "EUR"}, "wallets": [{"currency": "VND", "balance": 7}]})",
       {"", "", Wallet{"VND", 7}}},
      {R"({"wallets": [{"balance": " 12.5 "}]})", {"", "", Wallet{"VND", 12.5}}},
      {R"({"currency": {"default": ""}, "wallets": [{"currency": "", "balance": 1}]})",
       {"", "", Wallet{"VND", 1}}},
      {R"({"wallets": [{"currency": "VND", "balance": "abc"}]})", {"", "", {}}},
      {R"({"wallets": [{"currency": "VND", "balance": "inf"}]})", {"", "", {}}},
      {R"({"wallets": [{"currency": "VND", "balance": true}]})", {"", "", {}}},
      {R"({"wallets": [{"currency": "VND"}]})", {"", "", {}}},
      {R"({"wallets": []})", {"", "", {}}},
      {R"([1, 2])", {"", "", {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_account_summary(Json::parse(c.json)), c.expected) << c.json;
  }
}

TEST(ParseTokenAnswer, TakesATrimmedTokenAndAnHttpBaseAddress) {
  struct Case {
    const char* output;
    std::optional<CoreCredentials> expected;
  };
  const Case cases[] = {
      {"  {\"token\": \" t1 \", \"base_url\": \" https://api.test// \", \"x\": 1}\n",
       CoreCredentials{"t1", "https://api.test"}},
      {R"({"token": "t", "base_url": "http"})", CoreCredentials{"t", "http"}},
      {R"({"token": "t", "base_url": "///"})", std::nullopt},
      {R"({"token": "t", "base_url": "HTTPS://api.test"})", std::nullopt},
      {R"({"token": "t", "base_url": "ftp://api.test"})", std::nullopt},
      {R"({"token": "   ", "base_url": "https://api.test"})", std::nullopt},
      {R"({"token": 5, "base_url": "https://api.test"})", std::nullopt},
      {R"({"token": "t"})", std::nullopt},
      {R"(["t", "https://api.test"])", std::nullopt},
      {"token: t", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_token_answer(c.output), c.expected) << c.output;
}

}  // namespace
}  // namespace kestrov_ide_engine::records

#include "app/workspace/sign_in/gateway_sign_in.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrov_ide::workspace::sign_in {
namespace {

using kestrov_ide_engine::records::AccountSummary;
using kestrov_ide_engine::records::Wallet;
using kestrov_ide_engine::records::WhoamiOutcome;

const GatewaySignIn UNKNOWN{GatewaySignIn::Unknown{}};
const GatewaySignIn NOT_REQUIRED{GatewaySignIn::NotRequired{}};
const GatewaySignIn REQUIRED{GatewaySignIn::Required{}};
const GatewaySignIn IN_PROGRESS{GatewaySignIn::InProgress{}};

GatewaySignIn details(std::string name) {
  return {GatewaySignIn::WithDetails{AccountSummary{std::move(name), "a@x", std::nullopt}}};
}

WhoamiOutcome signed_in(std::optional<Wallet> wallet) {
  return {WhoamiOutcome::SignedIn{AccountSummary{"Ana", "a@x", wallet}}};
}
const WhoamiOutcome SIGNED_OUT{WhoamiOutcome::SignedOut{}};
const WhoamiOutcome UNREADABLE{WhoamiOutcome::Inconclusive{}};

TEST(GatewaySignIn, ReadOutcomes) {
  const GatewayOAuthStatus done{"KESTROV", std::nullopt, true, true};
  const GatewayOAuthStatus pending{"KESTROV", std::nullopt, true, false};
  struct Case {
    const char* name;
    std::optional<GatewayOAuthStatus> status;
    WhoamiOutcome account;
    GatewaySignIn expected;
  };
  const std::vector<Case> cases = {
      {"account read",
       pending,
       signed_in(std::nullopt),
       {GatewaySignIn::WithDetails{AccountSummary{"Ana", "a@x", std::nullopt}}}},
      {"account read, no status",
       std::nullopt,
       signed_in(std::nullopt),
       {GatewaySignIn::WithDetails{AccountSummary{"Ana", "a@x", std::nullopt}}}},
      {"not signed in", done, SIGNED_OUT, REQUIRED},
      {"finished, account unreadable", done, UNREADABLE, UNKNOWN},
      {"pending, account unreadable", pending, UNREADABLE, REQUIRED},
      {"nothing readable", std::nullopt, UNREADABLE, NOT_REQUIRED},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gateway_state_after_read(c.status, c.account), c.expected) << c.name;
}

TEST(GatewaySignIn, MergeKeepsALoginInProgressAndAKnownAccount) {
  struct Case {
    GatewaySignIn current;
    GatewaySignIn read;
    GatewaySignIn expected;
  };
  const std::vector<Case> cases = {
      // A login in progress ends only with an account or Unknown.
      {IN_PROGRESS, NOT_REQUIRED, IN_PROGRESS},
      {IN_PROGRESS, REQUIRED, IN_PROGRESS},
      {IN_PROGRESS, IN_PROGRESS, IN_PROGRESS},
      {IN_PROGRESS, UNKNOWN, UNKNOWN},
      {IN_PROGRESS, details("new"), details("new")},
      // A known account survives Unknown but not an account-less answer.
      {details("old"), UNKNOWN, details("old")},
      {details("old"), REQUIRED, REQUIRED},
      {details("old"), NOT_REQUIRED, NOT_REQUIRED},
      {details("old"), details("new"), details("new")},
      // Everything else takes the read.
      {UNKNOWN, REQUIRED, REQUIRED},
      {UNKNOWN, UNKNOWN, UNKNOWN},
      {REQUIRED, NOT_REQUIRED, NOT_REQUIRED},
      {NOT_REQUIRED, UNKNOWN, UNKNOWN},
      {REQUIRED, details("new"), details("new")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(merge_gateway_read(c.current, c.read), c.expected)
        << c.current.value.index() << " <- " << c.read.value.index();
  }
}

TEST(GatewaySignIn, AccountIsReadAgainOnlyWhileTheBalanceMayLag) {
  const Wallet vnd{"VND", 1000};
  struct Case {
    const char* name;
    std::optional<Wallet> old_wallet;
    WhoamiOutcome first;
    bool again;
  };
  const std::vector<Case> cases = {
      {"balance unchanged", vnd, signed_in(vnd), true},
      {"balance changed", vnd, signed_in(Wallet{"VND", 990}), false},
      {"read failed", vnd, UNREADABLE, true},
      {"signed out", vnd, SIGNED_OUT, false},
      {"wallet gone", vnd, signed_in(std::nullopt), false},
      {"no wallet before or after", std::nullopt, signed_in(std::nullopt), false},
      {"no wallet before", std::nullopt, signed_in(vnd), false},
      {"no wallet before, read failed", std::nullopt, UNREADABLE, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(read_account_again(c.old_wallet, c.first), c.again) << c.name;
}

}  // namespace
}  // namespace kestrov_ide::workspace::sign_in

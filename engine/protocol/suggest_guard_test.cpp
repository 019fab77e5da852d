#include "engine/protocol/suggest_guard.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

struct Fixture {
  std::shared_ptr<SuggestPending> client = std::make_shared<SuggestPending>();
  kestrov_kernel::ChannelReceiver<std::string> sent;
  kestrov_kernel::OneshotReceiver<SuggestAnswer> waiting;

  explicit Fixture(std::uint64_t id) {
    auto [sender, receiver] = kestrov_kernel::make_channel<std::string>();
    client->outgoing = std::move(sender);
    sent = std::move(receiver);
    auto [answer, wait] = kestrov_kernel::make_oneshot<SuggestAnswer>();
    client->requests.emplace(id, std::move(answer));
    waiting = std::move(wait);
  }

  std::vector<std::string> messages() {
    std::vector<std::string> out;
    while (auto message = sent.try_recv()) out.push_back(*message);
    return out;
  }
};

TEST(SuggestGuard, DroppingAWaitingRequestCancelsItOnce) {
  Fixture fixture(7);
  {
    SuggestRequestGuard guard(fixture.client, 7);
    SuggestRequestGuard moved(std::move(guard));
  }
  EXPECT_EQ(fixture.messages(), std::vector<std::string>{R"({"cancel":7})"});
  EXPECT_TRUE(fixture.client->requests.empty());
  auto answer = fixture.waiting.try_recv();
  ASSERT_FALSE(answer.has_value());
  EXPECT_TRUE(std::holds_alternative<kestrov_kernel::Closed>(answer.error()));
}

TEST(SuggestGuard, NothingIsSentWhenNothingWaits) {
  Fixture done(1);
  { SuggestRequestGuard(done.client, 1).set_done(); }
  EXPECT_TRUE(done.messages().empty());
  EXPECT_EQ(done.client->requests.size(), 1u);

  Fixture answered(2);
  answered.client->requests.clear();  // the reader took it as the answer arrived
  { SuggestRequestGuard guard(answered.client, 2); }
  EXPECT_TRUE(answered.messages().empty());
}

TEST(SuggestGuard, ErrorTexts) {
  EXPECT_EQ((SuggestError{SuggestError::Stopped{"exit 1"}}.text()),
            "kestrov complete stopped: exit 1");
  EXPECT_EQ((SuggestError{SuggestError::Failed{"bad answer"}}.text()), "bad answer");
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol

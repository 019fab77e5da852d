#include <gtest/gtest.h>

#include "app/kit/tone.h"
#include "app/workspace/entries/approval_lines.h"
#include "app/workspace/entries/testing_request_entries.h"
#include "app/workspace/steps/approval_titles.h"

namespace kestrov_ide::workspace::entries {
namespace {

using kestrov_ide_engine::api::ApprovalPayload;
using kestrov_ide_engine::api::ApprovalRequest;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::protocol::ApprovalDecision;
using kestrov_ide_engine::protocol::NetworkApprovalContext;
using State = conversation::ApprovalState;

ApprovalRequest approval_request_of(ApprovalPayload payload,
                                    std::vector<ApprovalDecision> options) {
  return ApprovalRequest{.thread_id = "thread-1",
                         .turn_id = "turn-1",
                         .item_id = "item-7",
                         .options = std::move(options),
                         .request_id = kestrov_ide_engine::rpc::RequestId::number(7),
                         .payload = std::move(payload)};
}

ApprovalPayload::Command approval_command(std::string line) {
  return ApprovalPayload::Command{.command = std::move(line)};
}

const std::vector<ApprovalDecision> ALLOW_SESSION_NO = {
    ApprovalDecision::Accept{}, ApprovalDecision::AcceptForSession{}, ApprovalDecision::Decline{}};

class ApprovalEntryTest : public testing::RequestEntryTest {
 protected:
  void push_request(ApprovalRequest request, State state = {}) {
    push("approval:1:7",
         EntryBody::Approval{.state = std::move(state), .request = std::move(request)});
  }
};

TEST_F(ApprovalEntryTest, ClickingAnAnswerSendsThatDecisionForTheRequest) {
  push_request(approval_request_of(approval_command("npm test"), ALLOW_SESSION_NO));
  draw_request("approval:1:7");
  const std::string heading = steps::approval_title(approval_command("npm test"));
  EXPECT_TRUE(page_text().starts_with(heading + "npm test")) << page_text();
  EXPECT_EQ(element("approval-7-0").text, "Allow \u23CE");
  EXPECT_EQ(element("approval-7-1").text, "Always allow in this session");
  EXPECT_EQ(element("approval-7-2").text, "No");

  click_centre("approval-7-1");
  click_centre("approval-7-0");
  ASSERT_EQ(recorded_.answers.size(), 2u);
  EXPECT_EQ(recorded_.answers[0].first, "item-7");
  EXPECT_TRUE(recorded_.answers[0].second.is<ApprovalDecision::AcceptForSession>());
  EXPECT_TRUE(recorded_.answers[1].second.is<ApprovalDecision::Accept>());
  // The card waits for the Workspace to apply the answer: it still offers the buttons.
  EXPECT_TRUE(shows("approval-7-0"));
}

TEST_F(ApprovalEntryTest, StopSessionStandsApartAtTheRightEnd) {
  push_request(approval_request_of(approval_command("rm -rf build"),
                                   {ApprovalDecision::Decline{}, ApprovalDecision::Cancel{}}));
  draw_request("approval:1:7");
  EXPECT_EQ(element("approval-7-0").text, "No");
  EXPECT_EQ(element("approval-7-1").text, "Stop session");
  const toolkit::Bounds no = bounds("approval-7-0");
  const toolkit::Bounds stop = bounds("approval-7-1");
  // Only refusals: no default answer; a spacer pushes the stop button to the row's end.
  EXPECT_GT(stop.origin.x, no.origin.x + no.size.width + 100);

  click_centre("approval-7-1");
  ASSERT_EQ(recorded_.answers.size(), 1u);
  EXPECT_TRUE(recorded_.answers[0].second.is<ApprovalDecision::Cancel>());
}

TEST_F(ApprovalEntryTest, CancelAsTheOnlyRefusalReadsNoAndStaysInLine) {
  push_request(approval_request_of(approval_command("ls"),
                                   {ApprovalDecision::Accept{}, ApprovalDecision::Cancel{}}));
  draw_request("approval:1:7");
  EXPECT_EQ(element("approval-7-1").text, "No");
  const toolkit::Bounds allow = bounds("approval-7-0");
  const toolkit::Bounds no = bounds("approval-7-1");
  EXPECT_NEAR(no.origin.x, allow.origin.x + allow.size.width + 8, 1);
}

TEST_F(ApprovalEntryTest, AnsweredAndWithdrawnRequestsShowTheirBadgeInsteadOfButtons) {
  struct Case {
    State state;
    std::string_view badge;
  };
  const Case cases[] = {
      {State{State::Answered{ApprovalDecision::AcceptForSession{}}}, "Allowed"},
      {State{State::Answered{ApprovalDecision::Decline{}}}, "Denied"},
      {State{State::Answered{
           ApprovalDecision::ApplyNetworkPolicyAmendment{.host = "x.io", .allow = false}}},
       "Denied"},
      {State{State::Answered{ApprovalDecision::ApplyNetworkPolicyAmendment{.host = "x.io"}}},
       "Allowed"},
      {State{State::Withdrawn{}}, "No longer waiting"},
  };
  for (const Case& c : cases) {
    timeline_.remove("approval:1:7");
    push_request(approval_request_of(approval_command("curl x.io"), ALLOW_SESSION_NO), c.state);
    draw_request("approval:1:7");
    EXPECT_FALSE(shows("approval-7-0")) << c.badge;
    EXPECT_TRUE(page_text().ends_with(c.badge)) << page_text();
  }
}

TEST_F(ApprovalEntryTest, ModeLineOnlyWhileTheCoreWaits) {
  project_folder_ = "/work/app";
  ApprovalPayload::Command command{.command = "curl https://x.io",
                                   .cwd = "/work/app",
                                   .network = NetworkApprovalContext{.host = "x.io"}};
  ApprovalRequest request = approval_request_of(command, ALLOW_SESSION_NO);
  request.reason = "Fetch the schema";
  push_request(request);
  draw_request("approval:1:7");
  const std::string text = page_text();
  EXPECT_NE(text.find("Fetch the schemaNetwork access to x.io"), std::string::npos) << text;
  EXPECT_EQ(text.find("Folder:"), std::string::npos) << text;
  EXPECT_NE(text.find("This command uses the network."), std::string::npos) << text;

  engine_kind_ = EngineKind::Chat;
  redraw();
  EXPECT_EQ(page_text().find("In the current mode"), std::string::npos);
}

TEST_F(ApprovalEntryTest, QuestionSetsShowTheirQuestionsAndOfferedAnswers) {
  ApprovalPayload::Questions questions;
  questions.questions.push_back({.id = "q1",
                                 .header = "Database",
                                 .question = "Which database should the service use?",
                                 .options = {{.label = "Postgres", .description = "the default"}}});
  push_request(approval_request_of(questions, {ApprovalDecision::Decline{}}));
  draw_request("approval:1:7");
  const std::string text = page_text();
  EXPECT_NE(text.find("Which database should the service use?"), std::string::npos) << text;
  EXPECT_NE(text.find("· Postgres — the default"), std::string::npos) << text;
  click_centre("approval-7-0");
  ASSERT_EQ(recorded_.answers.size(), 1u);
  EXPECT_TRUE(recorded_.answers[0].second.is<ApprovalDecision::Decline>());
}

TEST_F(ApprovalEntryTest, PendingCardPulsesInTheWarningColour) {
  push_request(approval_request_of(approval_command("ls"), ALLOW_SESSION_NO));
  draw_request("approval:1:7");
  bool warm_border = false;
  for (const toolkit::QuadItem* q : all<toolkit::QuadItem>())
    if (q->border_widths.top == 1 && q->corner_radii.top_left == 12 && q->border_color.a > 0 &&
        std::abs(q->border_color.h - kit::tone_color(kit::Tone::Warn, app_).h) < 0.01f)
      warm_border = true;
  EXPECT_TRUE(warm_border);
}

TEST(ApprovalFacts, CodeLineAndDetailsByKind) {
  kestrov_kernel::ScopedUiLanguage english(true);
  struct Case {
    ApprovalPayload payload;
    std::optional<std::string> code;
    std::vector<std::string> details;
    bool network;
  };
  const Case cases[] = {
      {ApprovalPayload::Command{.command = "make", .cwd = "/tmp/other"},
       "make",
       {"Folder: /tmp/other"},
       false},
      {ApprovalPayload::Command{.command = "make", .cwd = "/work/app"}, "make", {}, false},
      {ApprovalPayload::FileChange{.grant_root = "/etc"},
       std::nullopt,
       {"Write access to: /etc"},
       false},
      {ApprovalPayload::Elicitation{
           .server_name = "github", .tool_name = "create_issue", .message = "Open an issue"},
       "github · create_issue",
       {"Open an issue"},
       false},
      {ApprovalPayload::Elicitation{.server_name = "", .tool_name = "search"}, "search", {}, false},
      {ApprovalPayload::Elicitation{.server_name = "docs"}, "docs", {}, false},
      {ApprovalPayload::Elicitation{}, std::nullopt, {}, false},
      {ApprovalPayload::Permissions{
           .read_paths = {"/a", "/b"}, .write_paths = {"/c"}, .network = true},
       std::nullopt,
       {"Network access", "Read access to: /a", "Read access to: /b", "Write access to: /c"},
       true},
  };
  for (const Case& c : cases) {
    const ApprovalFacts facts =
        approval_facts(approval_request_of(c.payload, ALLOW_SESSION_NO), "/work/app");
    EXPECT_EQ(facts.code, c.code);
    EXPECT_EQ(facts.details, c.details);
    EXPECT_EQ(facts.network, c.network);
  }
  // Without a project any folder is named.
  EXPECT_EQ(approval_facts(approval_request_of(ApprovalPayload::Command{.cwd = "/work/app"}, {}),
                           std::nullopt)
                .details,
            std::vector<std::string>{"Folder: /work/app"});
}

TEST(ApprovalAnswers, DefaultIsTheFirstAllowingOption) {
  using Options = std::vector<ApprovalDecision>;
  EXPECT_EQ(default_answer(ALLOW_SESSION_NO), 0u);
  EXPECT_EQ(default_answer(Options{ApprovalDecision::Decline{},
                                   ApprovalDecision::ApplyNetworkPolicyAmendment{.allow = false},
                                   ApprovalDecision::AcceptWithExecpolicyAmendment{}}),
            2u);
  EXPECT_EQ(default_answer(Options{ApprovalDecision::Decline{}, ApprovalDecision::Cancel{}}),
            std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/workspace/approvals/approval_answers.h"
#include "app/workspace/approvals/rule_sources.h"
#include "app/workspace/testing_workspace.h"
#include "engine/api/engine_error.h"
#include "engine/core/standard_mapping.h"
#include "engine/records/session_mode.h"
#include "kernel/bilingual.h"
#include "kernel/json_text.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using kestrov_ide_engine::api::ApprovalRequest;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineError;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::ApprovalState;
using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::protocol::ApprovalDecision;
using kestrov_ide_engine::rpc::RequestId;

// The core asks nothing before the test says go, so the sessions are open by then.
constexpr const char* WAIT_FOR_GO = R"({"recv": {"method": "test/go"}, "as": "go"})";
constexpr const char* ANSWER_GO = R"({"answer": "go", "result": {}})";

constexpr const char* PREFIX_OFFER =
    R"({"acceptWithExecpolicyAmendment": {"execpolicy_amendment": ["git", "status"]}})";
constexpr const char* NETWORK_OFFER =
    R"({"applyNetworkPolicyAmendment": {"network_policy_amendment":)"
    R"( {"host": " API.Example.com ", "action": "allow"}}})";
constexpr const char* NETWORK_DENY_OFFER =
    R"({"applyNetworkPolicyAmendment": {"network_policy_amendment":)"
    R"( {"host": "evil.example", "action": "deny"}}})";

// The core asks to run a command in `thread`, offering `decisions` (a JSON list).
std::string ask_command(int id, std::string_view thread, std::string_view decisions) {
  return fmt::format(
      R"({{"send": {{"id": {}, "method": "item/commandExecution/requestApproval", "params":)"
      R"( {{"threadId": "{}", "turnId": "u1", "itemId": "i{}", "command": "git status",)"
      R"( "availableDecisions": {}}}}}}})",
      id, thread, id, decisions);
}

std::string ask_file_change(int id, std::string_view thread) {
  return fmt::format(
      R"({{"send": {{"id": {}, "method": "item/fileChange/requestApproval", "params":)"
      R"( {{"threadId": "{}", "turnId": "u1", "itemId": "i{}"}}}}}})",
      id, thread, id);
}

std::string ask_question(int id, std::string_view thread) {
  return fmt::format(R"({{"send": {{"id": {}, "method": "item/tool/requestUserInput", "params":)"
                     R"( {{"threadId": "{}", "turnId": "u1", "itemId": "i{}", "questions":)"
                     R"( [{{"id": "q", "header": "Pick", "question": "Which one?"}}]}}}}}})",
                     id, thread, id);
}

// Waits for the reply to request `id` carrying exactly `decision` (JSON).
std::string expect_decision(int id, std::string_view decision) {
  return fmt::format(R"({{"recv": {{"id": {}, "result": {{"decision": {}}}}}}})", id, decision);
}

// What the core says back, as a new name of thread t1, once the steps before it passed.
std::string core_says(std::string_view text) {
  return fmt::format(R"({{"send": {{"method": "thread/name/updated", "params":)"
                     R"( {{"threadId": "t1", "threadName": "{}"}}}}}})",
                     text);
}

template <class T>
bool holds(const ApprovalDecision& decision) {
  return decision.is<T>();
}

// The main window with two open sessions of the local core in ask mode, t1 "Fix the build"
// and t2 "Release notes"; its fake core asks `asks` once the test says go, then runs `then`.
class WorkspaceApprovalsTest : public testing::WorkspaceTest {
 protected:
  template <class F>
  auto on_workspace(F f) {
    auto result = with(f);
    EXPECT_TRUE(result.has_value()) << "the window closed";
    return *result;
  }

  void open(const std::vector<std::string>& asks, const std::vector<std::string>& then) {
    std::vector<std::string> lines{testing::HANDSHAKE, WAIT_FOR_GO};
    lines.insert(lines.end(), asks.begin(), asks.end());
    lines.push_back(ANSWER_GO);
    lines.insert(lines.end(), then.begin(), then.end());
    // The program's own mapping of the core's requests and notifications.
    core_ = kestrov_ide_engine::core::CoreClient::create(
        io_.executor(), fake_core_options(lines),
        kestrov_ide_engine::core::standard_core_message_mapping());
    open_window(start_in(home_.path()));
    ASSERT_TRUE(
        app_.run_until([&] { return core_->status().get_if<CoreStatus::Running>() != nullptr; }));
    for (const char* thread : {"t1", "t2"})
      core_->set_thread_mode(thread, kestrov_ide_engine::records::SessionMode::Ask);
    on_workspace([](Workspace& ws, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.sessions_.try_emplace("t1", SessionState("t1"));
      ws.sessions_.try_emplace("t2", SessionState("t2"));
      ws.session_list_ = {{.id = "t1", .engine = EngineKind::Core, .title = "Fix the build"},
                          {.id = "t2", .engine = EngineKind::Core, .title = "Release notes"}};
    });
    auto went = kestrov_kernel::run_test_task(
        io_, [core = core_]() { return core->request("test/go", kestrov_kernel::Json::object()); });
    ASSERT_TRUE(went.has_value()) << went.error().text();
    ASSERT_TRUE(app_.run_until([&] { return approval_count() == asks.size(); }));
  }

  std::size_t approval_count() {
    return on_workspace([](Workspace& ws, Workspace::Cx&) {
      std::size_t count = 0;
      for (const auto& [key, session] : ws.sessions_)
        for (const auto& entry : session.timeline.entries())
          if (entry.body.get_if<EntryBody::Approval>()) ++count;
      return count;
    });
  }

  // The approval card of request `id` in session `key`, as the conversation shows it.
  EntryBody::Approval card(const std::string& key, int id) {
    return on_workspace([&](Workspace& ws, Workspace::Cx&) {
      for (const auto& entry : ws.sessions_.at(key).timeline.entries()) {
        const auto* approval = entry.body.get_if<EntryBody::Approval>();
        if (approval && approval->request.request_id == RequestId::number(id)) return *approval;
      }
      ADD_FAILURE() << "no approval " << id << " in " << key;
      return EntryBody::Approval{};
    });
  }

  // The first of the card's offers that `wanted` takes, as a user would pick it.
  ApprovalDecision offered_where(const std::string& key, int id,
                                 bool (*wanted)(const ApprovalDecision&)) {
    for (const ApprovalDecision& decision : card(key, id).request.options)
      if (wanted(decision)) return decision;
    ADD_FAILURE() << "request " << id << " offers no such decision";
    return {};
  }
  template <class T>
  ApprovalDecision offered(const std::string& key, int id) {
    return offered_where(key, id, &holds<T>);
  }

  void answer(const std::string& key, int id, ApprovalDecision decision) {
    ApprovalRequest request = card(key, id).request;
    on_workspace([&](Workspace& ws, Workspace::Cx& cx) {
      ws.answer_approval(request, std::move(decision), cx);
      return 0;
    });
  }

  // Waits until the core said `text` (it says it once the replies it waited for came).
  bool core_said(std::string_view text) {
    return app_.run_until([&] {
      return on_workspace([&](Workspace& ws, Workspace::Cx&) {
        return ws.sessions_.at("t1").timeline.title() == std::optional<std::string>(text);
      });
    });
  }

  std::optional<Notice> notice() {
    return on_workspace([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  }

  fs::path rule_sources_file() const { return home_.path() / "ide" / "rule_sources.json"; }
};

const ApprovalState ANSWERED_ACCEPT{ApprovalState::Answered{ApprovalDecision::Accept{}}};

TEST_F(WorkspaceApprovalsTest, EachDecisionReachesTheCoreInItsWireForm) {
  const std::string offers =
      fmt::format(R"(["accept", "acceptForSession", "decline", "cancel", {}, {}])", PREFIX_OFFER,
                  NETWORK_OFFER);
  struct Case {
    int id;
    std::string wire;
    bool (*wanted)(const ApprovalDecision&);
  };
  const std::vector<Case> cases = {
      {1, R"("accept")", &holds<ApprovalDecision::Accept>},
      {2, R"("acceptForSession")", &holds<ApprovalDecision::AcceptForSession>},
      {3, R"("decline")", &holds<ApprovalDecision::Decline>},
      {4, R"("cancel")", &holds<ApprovalDecision::Cancel>},
      {5, PREFIX_OFFER, &holds<ApprovalDecision::AcceptWithExecpolicyAmendment>},
      {6, NETWORK_OFFER, &holds<ApprovalDecision::ApplyNetworkPolicyAmendment>},
  };
  std::vector<std::string> asks;
  std::vector<std::string> replies;
  for (const Case& c : cases) {
    asks.push_back(ask_command(c.id, "t1", offers));
    replies.push_back(expect_decision(c.id, c.wire));
  }
  replies.push_back(core_says("all six arrived"));
  open(asks, replies);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.wire);
    ApprovalDecision decision = offered_where("t1", c.id, c.wanted);
    answer("t1", c.id, decision);
    // The card shows the answer at once, before the core has it.
    EXPECT_EQ(card("t1", c.id).state, (ApprovalState{ApprovalState::Answered{decision}}));
  }
  EXPECT_TRUE(core_said("all six arrived"));
  app_.run_until_parked();
  EXPECT_EQ(notice(), std::nullopt);
  for (const Case& c : cases)
    EXPECT_TRUE(std::holds_alternative<ApprovalState::Answered>(card("t1", c.id).state.value))
        << "the core's own settling keeps the answer shown";
}

TEST_F(WorkspaceApprovalsTest, OnlyLastingRulesAreRecordedWithTheirSessionAndTime) {
  const std::string offers =
      fmt::format(R"(["accept", "acceptForSession", "decline", "cancel", {}, {}])", PREFIX_OFFER,
                  NETWORK_OFFER);
  open({ask_command(1, "t1", offers), ask_command(2, "t1", offers), ask_command(3, "t1", offers),
        ask_command(4, "t1", offers), ask_command(5, "t1", offers), ask_command(6, "t1", offers),
        ask_command(7, "t2", offers)},
       {});
  const auto started = approvals::rule_source_time(std::chrono::system_clock::now());

  answer("t1", 1, offered<ApprovalDecision::Accept>("t1", 1));
  answer("t1", 2, offered<ApprovalDecision::AcceptForSession>("t1", 2));
  answer("t1", 3, offered<ApprovalDecision::Decline>("t1", 3));
  answer("t1", 4, offered<ApprovalDecision::Cancel>("t1", 4));
  EXPECT_FALSE(fs::exists(rule_sources_file())) << "no lasting rule yet";

  answer("t1", 5, offered<ApprovalDecision::AcceptWithExecpolicyAmendment>("t1", 5));
  answer("t1", 6, offered<ApprovalDecision::ApplyNetworkPolicyAmendment>("t1", 6));
  const auto after_first = approvals::rule_source_time(std::chrono::system_clock::now());
  approvals::RuleSources first = approvals::load_rule_sources(home_.path() / "ide");
  const std::string prefix_id = "prefix:git\x1fstatus";
  const std::string network_id = "net:api.example.com";
  ASSERT_EQ(first.size(), 2u);
  for (const std::string& id : {prefix_id, network_id}) {
    ASSERT_TRUE(first.contains(id)) << id;
    EXPECT_EQ(first[id].session, "Fix the build");
    EXPECT_GE(first[id].at, started);
    EXPECT_LE(first[id].at, after_first);
  }

  // The same prefix allowed again in another session: its record now names that one.
  answer("t2", 7, offered<ApprovalDecision::AcceptWithExecpolicyAmendment>("t2", 7));
  approvals::RuleSources second = approvals::load_rule_sources(home_.path() / "ide");
  EXPECT_EQ(second.size(), 2u);
  EXPECT_EQ(second[prefix_id].session, "Release notes");
  EXPECT_GE(second[prefix_id].at, first[prefix_id].at);
  EXPECT_EQ(second[network_id], first[network_id]);
  on_workspace([&](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.rule_sources_, second);
    return 0;
  });
}

TEST_F(WorkspaceApprovalsTest, AnUnreadableRuleFileIsKeptAsideAndTheAnswerStillGoesOut) {
  open({ask_command(1, "t1", fmt::format("[{}]", PREFIX_OFFER))},
       {expect_decision(1, PREFIX_OFFER), core_says("got it")});
  fs::create_directories(rule_sources_file().parent_path());
  { std::ofstream(rule_sources_file()) << "{ not json"; }

  answer("t1", 1, offered<ApprovalDecision::AcceptWithExecpolicyAmendment>("t1", 1));
  EXPECT_TRUE(core_said("got it"));
  EXPECT_EQ(approvals::load_rule_sources(home_.path() / "ide").size(), 1u);
  std::size_t kept = 0;
  for (const auto& file : fs::directory_iterator(rule_sources_file().parent_path()))
    if (file.path().filename().string().starts_with("rule_sources.json.unreadable-")) ++kept;
  EXPECT_EQ(kept, 1u);
}

TEST_F(WorkspaceApprovalsTest, AnApprovalOfASessionNotOpenStillGoesOut) {
  open({ask_command(1, "t1", R"(["accept", "decline"])")},
       {expect_decision(1, R"("decline")"), core_says("declined")});
  ApprovalRequest request = card("t1", 1).request;
  on_workspace([&](Workspace& ws, Workspace::Cx& cx) {
    ws.sessions_.erase("t1");
    ws.answer_approval(request, ApprovalDecision::Decline{}, cx);
    // The core's word comes back into an open session.
    ws.sessions_.try_emplace("t1", SessionState("t1"));
    return 0;
  });
  EXPECT_TRUE(core_said("declined"));
  EXPECT_EQ(notice(), std::nullopt);
}

TEST_F(WorkspaceApprovalsTest, AnAnswerThatCannotBeDeliveredShowsTheError) {
  open({ask_command(1, "t1", R"(["accept"])"), ask_command(2, "t1", R"(["accept"])"),
        ask_command(3, "t1", R"(["accept"])")},
       {// The core settles request 2 by itself.
        R"({"send": {"method": "serverRequest/resolved",)"
        R"( "params": {"threadId": "t1", "requestId": 2}}})",
        expect_decision(1, R"("accept")")});
  ASSERT_TRUE(app_.run_until(
      [&] { return std::holds_alternative<ApprovalState::Withdrawn>(card("t1", 2).state.value); }));
  const std::string gone = approvals::approval_failed_notice(EngineError::approval_gone().text());
  struct Case {
    std::string name;
    int id;
    std::function<void()> before;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {"answered twice", 1, [&] { answer("t1", 1, ApprovalDecision::Accept{}); }, gone},
      {"settled by the core", 2, [] {}, gone},
      {"a session the core does not serve", 3,
       [&] {
         on_workspace([](Workspace& ws, Workspace::Cx&) {
           ws.engine_kind_ = EngineKind::Chat;
           return 0;
         });
       },
       approvals::approval_failed_notice(EngineError::not_available("approval").text())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    on_workspace([](Workspace& ws, Workspace::Cx&) {
      ws.notice_.reset();
      return 0;
    });
    c.before();
    answer("t1", c.id, ApprovalDecision::Accept{});
    ASSERT_TRUE(app_.run_until([&] { return notice().has_value(); }));
    EXPECT_EQ(notice(), (Notice{2, c.notice}));
    // The card keeps the answer the user gave.
    EXPECT_EQ(card("t1", c.id).state, ANSWERED_ACCEPT);
  }
}

TEST_F(WorkspaceApprovalsTest, FullAccessAcceptsEveryWaitingApprovalButQuestions) {
  open({ask_command(1, "t1", R"(["accept", "decline"])"), ask_file_change(2, "t1"),
        ask_question(3, "t1"), ask_command(4, "t1", R"(["accept", "decline"])"),
        ask_command(5, "t2", R"(["accept", "decline"])")},
       {expect_decision(4, R"("decline")"), expect_decision(1, R"("accept")"),
        expect_decision(2, R"("accept")"), core_says("accepted")});
  answer("t1", 4, ApprovalDecision::Decline{});

  on_workspace([](Workspace& ws, Workspace::Cx& cx) {
    ws.accept_waiting_approvals("t1", cx);
    return 0;
  });
  EXPECT_TRUE(core_said("accepted"));
  EXPECT_EQ(card("t1", 1).state, ANSWERED_ACCEPT);
  EXPECT_EQ(card("t1", 2).state, ANSWERED_ACCEPT);
  EXPECT_EQ(card("t1", 3).state, ApprovalState{ApprovalState::Pending{}}) << "a question";
  EXPECT_EQ(card("t1", 4).state,
            (ApprovalState{ApprovalState::Answered{ApprovalDecision::Decline{}}}));
  EXPECT_EQ(card("t2", 5).state, ApprovalState{ApprovalState::Pending{}}) << "another session";
  app_.run_until_parked();
  EXPECT_EQ(notice(), std::nullopt);
}

TEST_F(WorkspaceApprovalsTest, ApprovingPicksTheFirstOfferThatNeitherRefusesNorDenies) {
  const std::string approving =
      fmt::format(R"(["decline", "cancel", {}, "acceptForSession", "accept"])", NETWORK_DENY_OFFER);
  const std::string refusing = fmt::format(R"(["decline", {}, "cancel"])", NETWORK_DENY_OFFER);
  open({ask_command(1, "t1", approving), ask_command(2, "t1", refusing)},
       {expect_decision(1, R"("acceptForSession")"), core_says("approved")});
  for (int id : {1, 2}) {
    ApprovalRequest request = card("t1", id).request;
    on_workspace([&](Workspace& ws, Workspace::Cx& cx) {
      ws.approve_pending_approval(request, cx);
      return 0;
    });
  }
  EXPECT_TRUE(core_said("approved"));
  EXPECT_EQ(card("t1", 1).state,
            (ApprovalState{ApprovalState::Answered{ApprovalDecision::AcceptForSession{}}}));
  EXPECT_EQ(card("t1", 2).state, ApprovalState{ApprovalState::Pending{}}) << "nothing approves";
  EXPECT_FALSE(fs::exists(rule_sources_file())) << "a denial was never picked";
}

TEST_F(WorkspaceApprovalsTest, AStopReachesTheCoreAndAFailedStopIsShown) {
  open({},
       {R"({"recv": {"method": "turn/interrupt", "params": {"threadId": "t1", "turnId": "u1"}},)"
        R"( "as": "first"})",
        R"({"answer": "first", "result": {}})", core_says("stopped u1"),
        R"({"recv": {"method": "turn/interrupt", "params": {"threadId": "t1", "turnId": "u2"}},)"
        R"( "as": "second"})",
        R"({"answer": "second", "error": {"code": -32600, "message": "no turn u2 runs"}})"});
  on_workspace([](Workspace& ws, Workspace::Cx& cx) {
    ws.interrupt_turn("t1", "u1", cx);
    return 0;
  });
  EXPECT_TRUE(core_said("stopped u1"));
  app_.run_until_parked();
  EXPECT_EQ(notice(), std::nullopt);

  on_workspace([](Workspace& ws, Workspace::Cx& cx) {
    ws.interrupt_turn("t1", "u2", cx);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return notice().has_value(); }));
  const std::string expected(kestrov_kernel::tr("Không dừng được lượt: no turn u2 runs",
                                                "Could not stop the turn: no turn u2 runs"));
  EXPECT_EQ(notice(), (Notice{2, expected}));
}

}  // namespace
}  // namespace kestrov_ide::workspace

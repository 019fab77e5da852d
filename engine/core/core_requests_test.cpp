#include <gtest/gtest.h>

#include "engine/core/standard_mapping.h"
#include "engine/core/testing_core.h"
#include "kernel/log.h"

namespace kestrov_ide_engine::core {
namespace {

using api::EngineError;
using api::EngineEvent;
using kestrov_kernel::Json;
using kestrov_kernel::log::Capture;
using kestrov_kernel::log::Level;
using testing::concat;
using testing::CoreClientTest;
using testing::handshake;
using testing::quick_options;
using namespace std::chrono_literals;

// Steps that take one request, echo its exact line and answer it.
std::vector<std::string> take(std::string_view method, std::string_view answer) {
  std::string name(method);
  return {fmt::format(R"({{"recv": {{"method": "{}"}}, "as": "{}"}})", method, name),
          fmt::format(R"({{"echo": "{}"}})", name),
          fmt::format(R"({{"answer": "{}", {}}})", name, answer)};
}

std::vector<std::string> steps(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all = handshake();
  for (const auto& part : parts) all = concat(std::move(all), part);
  return all;
}

// The trailing step: the next message whatever it is, echoed.
const std::vector<std::string> NEXT = {R"({"recv": {}, "as": "next"})", R"({"echo": "next"})"};
const std::vector<std::string> NEXT_ANSWERED =
    concat(NEXT, {R"({"answer": "next", "result": {}})"});

TEST_F(CoreClientTest, StartThreadOffersToolsAndStartsWithoutThemWhenTheCoreRefuses) {
  Capture logs;
  CoreOptions options = quick_options();
  options.dynamic_tool_specs = [] { return Json::array({{{"name", "next_step"}}}); };
  start_client(
      {steps({take("thread/start",
                   R"("error": {"code": -32602, "message": "unknown field dynamicTools"})"),
              take("thread/start",
                   R"("result": {"thread": {"id": "t1", "name": "  Hi  ", "cwd": "/w",)"
                   R"( "createdAt": 200, "updatedAt": 100, "status": {"type": "active"}},)"
                   R"( "model": "m1"})")})},
      options);
  auto started = run([this] {
    return client_->start_thread(
        records::ThreadOptions{"/w", std::nullopt, records::SandboxMode::WorkspaceWrite});
  });
  ASSERT_TRUE(started) << started.error().text();
  EXPECT_EQ(*started, (records::ThreadSummary{"t1", "Hi", "/w", "m1", 200, true, true}));
  EXPECT_EQ(next_line(),
            R"({"id":2,"method":"thread/start","params":{"cwd":"/w","sandbox":"workspace-write",)"
            R"("approvalPolicy":"on-request","dynamicTools":[{"name":"next_step"}]}})");
  EXPECT_EQ(next_line(),
            R"({"id":3,"method":"thread/start","params":{"cwd":"/w","sandbox":"workspace-write",)"
            R"("approvalPolicy":"on-request"}})");
  EXPECT_EQ(logs.count(Level::Warn,
                       "thread/start with the app's tools failed, starting without: "
                       "unknown field dynamicTools"),
            1u);
}

TEST_F(CoreClientTest, StartThreadThatTimesOutIsNotSentTwice) {
  Capture logs;
  CoreOptions options = quick_options();
  options.request_timeout = 150ms;
  start_client(
      {steps(
          {{R"({"recv": {"method": "thread/start"}})"}, NEXT, {R"({"serve": {"answers": {}}})"}})},
      options);
  auto started = run([this] { return client_->start_thread(records::ThreadOptions{}); });
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error(), EngineError::message("thread/start: no answer within 150 ms"));
  // The next message the core sees is the rename, not a second thread/start.
  run([this] { return client_->rename_thread("t1", "  spaced  "); });
  EXPECT_EQ(
      next_line(),
      R"({"id":3,"method":"thread/name/set","params":{"threadId":"t1","name":"  spaced  "}})");
  EXPECT_EQ(logs.count(Level::Warn, "thread/start with the app's tools failed"), 0u);
}

TEST_F(CoreClientTest, TurnsCarryTheModeSettingsOnlyWhenTheyChange) {
  const char* resumed = R"("result": {"thread": {"id": "t1", "cwd": "/w"}, "model": "m0"})";
  const char* turn = R"("result": {"turn": {"id": "u1"}})";
  start_client(
      {steps({take("thread/resume", resumed), take("turn/start", turn), take("turn/start", turn),
              take("turn/start", turn), take("turn/start", turn)})});
  auto send = [this](std::optional<std::string> model, bool fast) {
    std::vector<records::TurnInputItem> input = {{records::TurnInputItem::Text{"hi"}}};
    auto id = run([&] { return client_->send_turn("t1", input, model, std::nullopt, fast); });
    EXPECT_TRUE(id && *id == "u1");
  };
  client_->set_thread_mode("t1", records::SessionMode::Plan);
  send(std::nullopt, false);
  client_->set_thread_mode("t1", records::SessionMode::Auto);
  send("m2", true);
  send(std::nullopt, false);
  client_->set_thread_mode("t1", records::SessionMode::FullAccess);
  send(std::nullopt, false);

  const std::string input = R"("input":[{"type":"text","text":"hi","text_elements":[]}])";
  EXPECT_EQ(next_line(),
            R"({"id":2,"method":"thread/resume","params":{"threadId":"t1","excludeTurns":true,)"
            R"("sandbox":"workspace-write","approvalPolicy":"on-request"}})");
  EXPECT_EQ(next_line(), R"({"id":3,"method":"turn/start","params":{"threadId":"t1",)" + input +
                             R"(,"sandboxPolicy":{"type":"readOnly","networkAccess":false},)"
                             R"("collaborationMode":{"mode":"plan","settings":{"model":"m0",)"
                             R"("reasoning_effort":null,"developer_instructions":null}},)"
                             R"("serviceTier":null}})");
  EXPECT_EQ(next_line(),
            R"({"id":4,"method":"turn/start","params":{"threadId":"t1",)" + input +
                R"(,"sandboxPolicy":{"type":"workspaceWrite","writableRoots":[],)"
                R"("networkAccess":true,"excludeTmpdirEnvVar":false,"excludeSlashTmp":false},)"
                R"("collaborationMode":{"mode":"default","settings":{"model":"m2",)"
                R"("reasoning_effort":null,"developer_instructions":null}},)"
                R"("model":"m2","serviceTier":"priority"}})");
  EXPECT_EQ(next_line(), R"({"id":5,"method":"turn/start","params":{"threadId":"t1",)" + input +
                             R"(,"serviceTier":null}})");
  EXPECT_EQ(next_line(), R"({"id":6,"method":"turn/start","params":{"threadId":"t1",)" + input +
                             R"(,"sandboxPolicy":{"type":"dangerFullAccess"},)"
                             R"("approvalPolicy":"never","serviceTier":null}})");
}

TEST_F(CoreClientTest, FailedTurnLeavesTheThreadStateSoTheNextTurnRepeatsIt) {
  start_client({steps({take("thread/resume", R"("result": {"thread": {"id": "t1"}})"),
                       take("turn/start", R"("error": {"code": 1, "message": "busy"})"),
                       take("turn/start", R"("result": {"turn": {"id": "u2"}})")})});
  client_->set_thread_mode("t1", records::SessionMode::FullAccess);
  std::vector<records::TurnInputItem> input;
  auto first =
      run([&] { return client_->send_turn("t1", input, std::nullopt, std::nullopt, false); });
  EXPECT_EQ(first.error(), EngineError::core("busy"));
  auto second =
      run([&] { return client_->send_turn("t1", input, std::nullopt, std::nullopt, false); });
  EXPECT_EQ(second.value(), "u2");
  next_line();  // the resume, sent once
  std::string expected =
      R"({"threadId":"t1","input":[],"sandboxPolicy":{"type":"dangerFullAccess"},)"
      R"("approvalPolicy":"never","serviceTier":null})";
  EXPECT_EQ(Json::parse(next_line()).at("params").dump(), expected);
  EXPECT_EQ(Json::parse(next_line()).at("params").dump(), expected);
}

TEST_F(CoreClientTest, ConcurrentTurnsOnOneThreadResumeItOnce) {
  start_client({steps({take("thread/resume", R"("result": {"thread": {"id": "t1"}})"),
                       {R"({"serve": {"answers": {"turn/start": {"turn": {"id": "u"}}}}})"}})});
  auto turn = [this] { return client_->send_turn("t1", {}, std::nullopt, std::nullopt, false); };
  auto a = kestrov_kernel::spawn(runtime_.executor(), turn);
  auto b = kestrov_kernel::spawn(runtime_.executor(), turn);
  EXPECT_TRUE(run([&] { return a.join(); }).value());
  EXPECT_TRUE(run([&] { return b.join(); }).value());
  // A second thread/resume would have met the serve step and its "not scripted" error.
  EXPECT_TRUE(attached("t1", 1));
}

TEST_F(CoreClientTest, LoadReadsThreadAndTurnsTogetherAndResumesBehindTheTimeline) {
  start_client({steps({{R"({"recv": {"method": "thread/read"}, "as": "read"})",
                        R"({"recv": {"method": "thread/turns/list"}, "as": "turns"})",
                        R"({"echo": "read"})", R"({"echo": "turns"})",
                        R"({"answer": "turns", "result": {"data": [{"id": "c", "status": )"
                        R"("inProgress", "items": [{"type": "agentMessage", "id": "i1", )"
                        R"("text": "hi"}]}, {"id": "b", "status": "failed", "startedAt": 5, )"
                        R"("error": {"message": "quota"}}]}})",
                        R"({"answer": "read", "result": {"thread": {"id": "t1", "model": "m",)"
                        R"( "reasoningEffort": " HIGH "}}})"},
                       take("thread/resume",
                            R"("result": {"thread": {"id": "t1", "cwd": "/w"}, "model": "m"})")})});
  auto loaded = run([this] {
    return client_->load_thread(
        "t1", records::ThreadOptions{"/w", std::nullopt, records::SandboxMode::ReadOnly});
  });
  ASSERT_TRUE(loaded) << loaded.error().text();
  // The page comes newest first; the loaded thread lists its turns oldest first, mapped.
  using timeline::TurnRecord;
  EXPECT_EQ(loaded->turns, (std::vector<TurnRecord>{
                               TurnRecord{.started_at = 5,
                                          .id = "b",
                                          .error = timeline::TurnError{"quota", std::nullopt},
                                          .status = timeline::TURN_FAILED},
                               TurnRecord{.id = "c",
                                          .items = {{"i1", timeline::TimelineItem::Agent{"hi"}}},
                                          .status = timeline::TURN_OPEN}}));
  EXPECT_EQ(loaded->reasoning_effort, "high");
  EXPECT_EQ(loaded->summary.model, "m");
  EXPECT_EQ(next_line(),
            R"({"id":2,"method":"thread/read","params":{"threadId":"t1","includeTurns":false}})");
  EXPECT_EQ(next_line(), R"({"id":3,"method":"thread/turns/list","params":{"threadId":"t1",)"
                         R"("limit":30,"sortDirection":"desc","itemsView":"full"}})");
  EXPECT_EQ(next_line(),
            R"({"id":4,"method":"thread/resume","params":{"cwd":"/w","sandbox":"read-only",)"
            R"("approvalPolicy":"on-request","threadId":"t1","excludeTurns":true}})");
  // The background resume attached the thread: a turn sends no second resume.
  for (int i = 0; i < 100 && !attached("t1", 1); ++i) {
    run([] { return testing::pause(10ms); });
  }
  EXPECT_TRUE(attached("t1", 1));
}

TEST_F(CoreClientTest, LoadFallsBackToResumeAndThenToAFullRead) {
  std::vector<Json> turns;
  for (int i = 0; i < 31; ++i) turns.push_back({{"id", std::to_string(i)}, {"status", "done"}});
  start_client({steps({take("thread/read", R"("error": {"code": 1, "message": "gone"})"),
                       take("thread/turns/list", R"("result": {"data": []})"),
                       take("thread/resume", R"("error": {"code": 1, "message": )"
                                             R"("thread t1 already has an active writer"})"),
                       take("thread/read", R"("result": {"thread": {"id": "t1", "turns": )" +
                                               Json(turns).dump() + "}}")})});
  auto loaded = run([this] { return client_->load_thread("t1", records::ThreadOptions{}); });
  ASSERT_TRUE(loaded) << loaded.error().text();
  ASSERT_EQ(loaded->turns.size(), 30u);
  EXPECT_EQ(loaded->turns.front().id, "1");
  EXPECT_EQ(loaded->turns.back().id, "30");
  next_line();
  next_line();
  EXPECT_EQ(next_line(),
            R"({"id":4,"method":"thread/resume","params":{"sandbox":"workspace-write",)"
            R"("approvalPolicy":"on-request","threadId":"t1","initialTurnsPage":{"limit":30,)"
            R"("sortDirection":"desc","itemsView":"full"}}})");
  EXPECT_EQ(next_line(),
            R"({"id":5,"method":"thread/read","params":{"threadId":"t1","includeTurns":true}})");
  EXPECT_FALSE(attached("t1", 1));
}

TEST_F(CoreClientTest, ThreadRequestsSendTheirParams) {
  start_client({steps(
      {take("thread/list", R"("result": {"data": [{"id": "a"},)"
                           R"( {"id": "child", "parentThreadId": "a"}],)"
                           R"( "nextCursor": "n2"})"),
       take("thread/files/rewind", R"("result": {"files": [{"path": "x", "action": "write"},)"
                                   R"( {"path": "y", "action": "rename"}], "rewindId": "r1"})"),
       take("thread/unarchive", R"("result": {})"),
       take("thread/fork", R"("result": {"thread": {"id": ""}})"),
       take("thread/resume", R"("result": {"thread": {"id": "t1"}})"),
       take("review/start", R"("result": {"turn": {"id": "rv"}})")})});
  records::ThreadListRequest request;
  request.search_term = "   ";
  request.cursor = "n1";
  auto page = run([&] { return client_->list_threads(request); });
  ASSERT_TRUE(page);
  ASSERT_EQ(page->threads.size(), 1u);
  EXPECT_EQ(page->next_cursor, "n2");
  EXPECT_EQ(next_line(), R"({"id":2,"method":"thread/list","params":{"limit":1,)"
                         R"("sortKey":"updated_at","cursor":"n1"}})");

  auto rewound = run([this] { return client_->rewind_files("t1", "u1", true, false); });
  ASSERT_TRUE(rewound);
  EXPECT_EQ(rewound->files.size(), 1u);
  EXPECT_EQ(rewound->rewind_id, "r1");
  EXPECT_EQ(next_line(), R"({"id":3,"method":"thread/files/rewind","params":{"threadId":"t1",)"
                         R"("beforeTurnId":"u1"}})");

  EXPECT_TRUE(run([this] { return client_->archive_thread("t1", false); }));
  EXPECT_EQ(next_line(), R"({"id":4,"method":"thread/unarchive","params":{"threadId":"t1"}})");

  auto forked =
      run([this] { return client_->rewind_conversation("t1", "u1", records::ThreadOptions{}); });
  EXPECT_EQ(forked.error(), EngineError::core("no thread in the fork"));
  next_line();

  auto review = run([this] { return client_->start_review("t1", std::string(" \n")); });
  ASSERT_TRUE(review) << review.error().text();
  EXPECT_EQ(Json::parse(next_line()).at("method"), "thread/resume");
  EXPECT_EQ(next_line(), R"({"id":7,"method":"review/start","params":{"threadId":"t1",)"
                         R"("target":{"type":"uncommittedChanges"},"delivery":"inline"}})");
}

TEST_F(CoreClientTest, LiveSettingsUpdateTheThreadAndTheRunningTurn) {
  start_client({steps({take("thread/resume", R"("result": {"thread": {"id": "t1"}})"),
                       take("thread/settings/update", R"("result": {})"),
                       take("turn/settings/update", R"("error": {"code": 1, "message": "no"})"),
                       take("thread/settings/update", R"("result": {})"),
                       take("turn/start", R"("result": {"turn": {"id": "u"}})")})});
  api::LiveSettings change{.thread_id = "t1", .turn_id = "u0", .model = "m5", .fast = false};
  auto applied = run([&] { return client_->apply_live_settings(change); });
  EXPECT_TRUE(applied);  // the refused turn update does not fail the change
  api::LiveSettings mode{
      .thread_id = "t1", .turn_id = "u0", .mode = records::SessionMode::FullAccess};
  EXPECT_TRUE(run([&] { return client_->apply_live_settings(mode); }));
  EXPECT_TRUE(run([&] { return client_->send_turn("t1", {}, std::nullopt, std::nullopt, false); }));

  next_line();  // the attach
  EXPECT_EQ(next_line(), R"({"id":3,"method":"thread/settings/update","params":{"threadId":"t1",)"
                         R"("model":"m5","serviceTier":null}})");
  EXPECT_EQ(next_line(), R"({"id":4,"method":"turn/settings/update","params":{"threadId":"t1",)"
                         R"("turnId":"u0","model":"m5","serviceTier":null}})");
  EXPECT_EQ(next_line(),
            R"({"id":5,"method":"thread/settings/update","params":{"threadId":"t1",)"
            R"("sandboxPolicy":{"type":"dangerFullAccess"},"approvalPolicy":"never"}})");
  // The update told the core, so the turn repeats nothing.
  EXPECT_EQ(next_line(), R"({"id":6,"method":"turn/start","params":{"threadId":"t1","input":[],)"
                         R"("serviceTier":null}})");
}

TEST_F(CoreClientTest, ModelListFollowsCursorsForAtMostTenPages) {
  std::vector<std::vector<std::string>> parts;
  std::vector<std::string> script = handshake();
  for (int i = 0; i < 10; ++i) {
    script = concat(std::move(script),
                    take("model/list", R"("result": {"data": [{"id": "m", "displayName": "",)"
                                       R"( "serviceTiers": [{"id": "t", "name": "FaSt"}],)"
                                       R"( "contextWindow": 0, "maxContextWindow": 9},)"
                                       R"( {"id": "h", "hidden": true}], "nextCursor": "c"})"));
  }
  script = concat(std::move(script),
                  take("model/list", R"("result": {"data": [{"displayName": "no id"}]})"));
  start_client({concat(script, NEXT_ANSWERED)});
  auto models = run([this] { return client_->list_models(); });
  ASSERT_TRUE(models) << models.error().text();
  // Hidden models are dropped even though the request asks for none.
  ASSERT_EQ(models->size(), 10u);
  EXPECT_EQ(models->front(),
            (protocol::ModelRecord{
                .id = "m", .display_name = "m", .max_context_window = 9, .fast = true}));
  EXPECT_EQ(next_line(), R"({"id":2,"method":"model/list","params":{"cursor":null,)"
                         R"("includeHidden":false}})");
  EXPECT_EQ(next_line(), R"({"id":3,"method":"model/list","params":{"cursor":"c",)"
                         R"("includeHidden":false}})");
  for (int i = 0; i < 8; ++i) next_line();
  auto unread = run([this] { return client_->list_models(); });
  EXPECT_EQ(unread.error(),
            EngineError::message("model/list: unexpected answer: missing field `id`"));
  next_line();
  run([this] { return client_->write_context_window(std::nullopt); });
  EXPECT_EQ(next_line(), R"({"id":13,"method":"config/value/write","params":{)"
                         R"("keyPath":"model_context_window","value":null,)"
                         R"("mergeStrategy":"replace"}})");
}

TEST_F(CoreClientTest, SampleUsesTheLatestTurnAndRetriesOnceAfterANewTurn) {
  start_client(
      {steps({take("thread/read", R"("result": {"thread": {"turns": [{"id": "a"}]}})"),
              take("thread/sample", R"("error": {"code": 1, "message": "moved on"})"),
              take("thread/read", R"("result": {"thread": {"turns": [{"id": "a"}, {"id": "b"}]}})"),
              take("thread/sample", R"("result": {"text": "  the answer \n"})")})});
  auto sample = run([this] {
    return client_->sample_thread("t1", std::string(" "), "why?", std::string(""), std::nullopt);
  });
  ASSERT_TRUE(sample) << sample.error().text();
  EXPECT_EQ(*sample, "the answer");
  next_line();
  EXPECT_EQ(next_line(), R"({"id":3,"method":"thread/sample","params":{"threadId":"t1",)"
                         R"("expectedTurnId":"a","allowInProgressTurn":true,"prompt":"why?"}})");
  next_line();
  EXPECT_EQ(Json::parse(next_line()).at("params").at("expectedTurnId"), "b");
}

// Approvals come back as events through a mapping of the core's requests.
CoreMessageMapping approval_mapping() {
  CoreMessageMapping mapping;
  mapping.map_request = [](std::uint64_t generation, const std::string& method,
                           const Json& params) -> std::optional<EngineEvent> {
    if (method != "item/fileChange/requestApproval") return std::nullopt;
    api::ApprovalRequest request;
    request.thread_id = params.value("threadId", "");
    request.request_id = rpc::RequestId::number(params.value("n", 0));
    request.generation = generation;
    api::ApprovalPayload::FileChange change;
    if (params.contains("grantRoot")) change.grant_root = params.at("grantRoot").get<std::string>();
    request.payload = change;
    return EngineEvent(EngineEvent::ApprovalRequested{std::move(request)});
  };
  return mapping;
}

TEST_F(CoreClientTest, ApprovalsWaitForTheUserOnceAndOthersAreAnsweredAtOnce) {
  start_client({steps({{R"({"send": {"id": 7, "method": "item/fileChange/requestApproval",)"
                        R"( "params": {"threadId": "t1", "n": 7, "grantRoot": "/elsewhere"}}})",
                        R"({"recv": {"id": 7}, "as": "a"})", R"({"echo": "a"})",
                        R"({"send": {"id": 8, "method": "item/fileChange/requestApproval",)"
                        R"( "params": {"threadId": "t1", "n": 8}}})",
                        R"({"recv": {"id": 8}, "as": "b"})", R"({"echo": "b"})",
                        R"({"send": {"id": 9, "method": "weird/thing", "params": {}}})",
                        R"({"recv": {"id": 9}, "as": "c"})", R"({"echo": "c"})"}})},
               quick_options(), approval_mapping());
  client_->start();
  auto asked = next_event(
      [](const EngineEvent& e) { return e.get_if<EngineEvent::ApprovalRequested>() != nullptr; });
  const auto& request = asked.get_if<EngineEvent::ApprovalRequested>()->request;
  EXPECT_EQ(request.generation, 1u);
  EXPECT_EQ(pending_count(), 1u);
  records::PendingApprovalKey key{rpc::RequestId::number(7), 1};

  auto decline = protocol::ApprovalDecision{protocol::ApprovalDecision::Decline{}};
  EXPECT_TRUE(run([&] { return client_->answer_approval(key, decline); }));
  auto resolved = next_event(
      [](const EngineEvent& e) { return e.get_if<EngineEvent::RequestResolved>() != nullptr; });
  EXPECT_EQ(*resolved.get_if<EngineEvent::RequestResolved>(),
            (EngineEvent::RequestResolved{"t1", rpc::RequestId::number(7), 1}));
  auto again = run([&] { return client_->answer_approval(key, decline); });
  EXPECT_EQ(again.error().text(), "the approval is no longer waiting");

  EXPECT_EQ(next_line(), R"({"id":7,"result":{"decision":"decline"}})");
  EXPECT_EQ(next_line(), R"({"id":8,"result":{"decision":"accept"}})");
  EXPECT_EQ(next_line(), R"({"id":9,"error":{"code":-32601,)"
                         R"("message":"weird/thing is not supported by KESTROV Ruderuz"}})");
  EXPECT_EQ(pending_count(), 0u);
}

TEST_F(CoreClientTest, AnApprovalTheCoreResolvedIsNoLongerWaiting) {
  CoreMessageMapping mapping = approval_mapping();
  mapping.map_notification = standard_core_message_mapping().map_notification;
  start_client({steps({{R"({"send": {"id": 5, "method": "item/fileChange/requestApproval",)"
                        R"( "params": {"threadId": "t1", "n": 5, "grantRoot": "/elsewhere"}}})",
                        R"({"send": {"method": "serverRequest/resolved",)"
                        R"( "params": {"threadId": "t1", "requestId": 5}}})",
                        R"({"sleep_ms": 500})"}})},
               quick_options(), std::move(mapping));
  client_->start();
  next_event(
      [](const EngineEvent& e) { return e.get_if<EngineEvent::ApprovalRequested>() != nullptr; });
  auto resolved = next_event(
      [](const EngineEvent& e) { return e.get_if<EngineEvent::RequestResolved>() != nullptr; });
  EXPECT_EQ(*resolved.get_if<EngineEvent::RequestResolved>(),
            (EngineEvent::RequestResolved{"t1", rpc::RequestId::number(5), 1}));
  EXPECT_EQ(pending_count(), 0u);
  records::PendingApprovalKey key{rpc::RequestId::number(5), 1};
  auto decline = protocol::ApprovalDecision{protocol::ApprovalDecision::Decline{}};
  auto answer = run([&] { return client_->answer_approval(key, decline); });
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().text(), "the approval is no longer waiting");
}

TEST_F(CoreClientTest, ApprovalsOfACoreThatExitedAreWithdrawn) {
  start_client({steps({{R"({"send": {"id": 5, "method": "item/fileChange/requestApproval",)"
                        R"( "params": {"threadId": "t1", "n": 5, "grantRoot": "/x"}}})",
                        R"({"sleep_ms": 100})", R"({"exit": 1})"}}),
                handshake()},
               quick_options(), approval_mapping());
  client_->start();
  next_event(
      [](const EngineEvent& e) { return e.get_if<EngineEvent::ApprovalRequested>() != nullptr; });
  auto resolved = next_event(
      [](const EngineEvent& e) { return e.get_if<EngineEvent::RequestResolved>() != nullptr; });
  EXPECT_EQ(resolved.get_if<EngineEvent::RequestResolved>()->generation, 1u);
  for (;;) {
    auto event = next_event(
        [](const EngineEvent& e) { return e.get_if<EngineEvent::CoreStatus>() != nullptr; });
    const auto& status = event.get_if<EngineEvent::CoreStatus>()->status;
    if (auto* r = status.get_if<api::CoreStatus::Running>(); r && r->generation == 2) break;
  }
  auto pair = connection();
  EXPECT_EQ(pair.second, 2u);
  auto late = run([this] {
    return client_->answer_approval(
        {rpc::RequestId::number(5), 1},
        protocol::ApprovalDecision{protocol::ApprovalDecision::Accept{}});
  });
  EXPECT_EQ(late.error(), EngineError::approval_gone());
}

TEST_F(CoreClientTest, StandardMappingKeepsTheCoresIdAndAnswersInTheKindsForm) {
  const std::string command =
      R"("params": {"threadId": "t1", "turnId": "u1", "itemId": "i1", "command": "ls"}}})";
  start_client(
      {steps(
          {{R"({"send": {"id": "abc", "method": "item/commandExecution/requestApproval", )" +
                command,
            R"({"recv": {"id": "abc"}, "as": "a"})", R"({"echo": "a"})",
            R"({"send": {"id": 4, "method": "item/commandExecution/requestApproval", )" + command,
            R"({"recv": {"id": 4}, "as": "b"})", R"({"echo": "b"})"}})},
      quick_options(), [] {
        CoreMessageMapping mapping = standard_core_message_mapping();
        mapping.map_notification = nullptr;  // the fixture reads the echoes
        return mapping;
      }());
  client_->set_thread_mode("t1", records::SessionMode::Ask);
  client_->start();
  auto asked = next_event(
      [](const EngineEvent& e) { return e.get_if<EngineEvent::ApprovalRequested>() != nullptr; });
  const auto& request = asked.get_if<EngineEvent::ApprovalRequested>()->request;
  EXPECT_EQ(request.request_id, rpc::RequestId::text("abc"));
  EXPECT_EQ(request.thread_id, "t1");
  // From now on the same request is answered at once; the waiting one stays for the user.
  client_->set_thread_mode("t1", records::SessionMode::FullAccess);
  auto answered = run([&] {
    return client_->answer_approval(
        {request.request_id, request.generation},
        protocol::ApprovalDecision{protocol::ApprovalDecision::AcceptForSession{}});
  });
  ASSERT_TRUE(answered) << answered.error().text();
  EXPECT_EQ(next_line(), R"({"id":"abc","result":{"decision":"acceptForSession"}})");
  EXPECT_EQ(next_line(), R"({"id":4,"result":{"decision":"accept"}})");
}

}  // namespace
}  // namespace kestrov_ide_engine::core

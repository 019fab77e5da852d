#include "engine/conversation/timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/timeline/output.h"
#include "kernel/bilingual.h"

namespace kestrov_ide_engine::conversation {
namespace {

using api::EngineEvent;
using Item = timeline::TimelineItem;

constexpr std::string_view THREAD = "thr-1";

// Event builders for one thread.
EngineEvent turn_started(std::string turn) {
  return EngineEvent::TurnStarted{std::string(THREAD), std::move(turn)};
}
EngineEvent turn_completed(std::string turn, api::TurnOutcome outcome = api::TurnOutcome::Completed,
                           std::optional<std::string> error = std::nullopt) {
  return EngineEvent::TurnCompleted{std::string(THREAD), std::move(turn), std::move(error),
                                    outcome};
}
EngineEvent item_updated(std::string id, Item item, std::string turn = "t1",
                         bool completed = false) {
  return EngineEvent::ItemUpdated{std::move(item), std::string(THREAD), std::move(turn),
                                  std::move(id), completed};
}
EngineEvent text_delta(std::string id, std::string delta) {
  return EngineEvent::TextDelta{std::string(THREAD), std::move(id), std::move(delta)};
}
EngineEvent reasoning_delta(std::string id, std::string delta, std::uint64_t part) {
  return EngineEvent::ReasoningDelta{std::string(THREAD), std::move(id), std::move(delta), part};
}
EngineEvent output_delta(std::string id, std::string delta) {
  return EngineEvent::CommandOutputDelta{std::string(THREAD), std::move(id), std::move(delta)};
}
EngineEvent notice(std::string text, std::uint8_t level,
                   std::optional<timeline::NoticeDetail> detail = std::nullopt) {
  return EngineEvent::Notice{std::move(text), std::string(THREAD), std::move(detail), level};
}
api::ApprovalRequest approval_request(std::int64_t id, std::uint64_t generation = 1,
                                      std::string turn = "t1") {
  api::ApprovalRequest request;
  request.thread_id = std::string(THREAD);
  request.turn_id = std::move(turn);
  request.item_id = "cmd-1";
  request.request_id = rpc::RequestId::number(id);
  request.generation = generation;
  request.payload = api::ApprovalPayload::Command{"make", "/src", std::nullopt, false};
  return request;
}
EngineEvent approval_requested(std::int64_t id, std::uint64_t generation = 1) {
  return EngineEvent::ApprovalRequested{approval_request(id, generation)};
}
EngineEvent request_resolved(std::int64_t id, std::uint64_t generation = 1) {
  return EngineEvent::RequestResolved{std::string(THREAD), rpc::RequestId::number(id), generation};
}

std::vector<std::string> keys(const Timeline& timeline) {
  std::vector<std::string> out;
  for (const TimelineEntry& entry : timeline.entries()) out.push_back(entry.key);
  return out;
}

template <class Kind>
const Kind& item_at(const Timeline& timeline, std::string_view key) {
  const TimelineEntry* entry = timeline.entry(key);
  EXPECT_NE(entry, nullptr) << key;
  const auto* item = entry->body.get_if<EntryBody::Item>();
  EXPECT_NE(item, nullptr) << key;
  const Kind* kind = item->get_if<Kind>();
  EXPECT_NE(kind, nullptr) << key;
  return *kind;
}

const EntryBody::Notice& notice_at(const Timeline& timeline, std::string_view key) {
  const auto* body = timeline.entry(key)->body.get_if<EntryBody::Notice>();
  EXPECT_NE(body, nullptr) << key;
  return *body;
}

// Every key must point at the entry that carries it.
void expect_index_consistent(Timeline& timeline) {
  for (std::size_t i = 0; i < timeline.entries().size(); ++i) {
    const std::string key = timeline.entries()[i].key;
    const TimelineEntry* entry = timeline.entry(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_EQ(entry, &timeline.entries()[i]) << key;
  }
}

TEST(Timeline, EventsOfAnotherThreadOrWithoutOneChangeNothing) {
  Timeline timeline{std::string(THREAD)};
  EXPECT_FALSE(timeline.apply_event(EngineEvent::TurnStarted{"other", "t1"}));
  EXPECT_FALSE(timeline.apply_event(EngineEvent::Notice{"hi", std::nullopt, std::nullopt, 1}));
  EXPECT_FALSE(timeline.apply_event(EngineEvent::CoreStatus{}));
  EXPECT_FALSE(timeline.apply_event(EngineEvent::ThreadActivity{std::string(THREAD), true}));
  EXPECT_TRUE(timeline.entries().empty());
  EXPECT_EQ(timeline.running_turn(), std::nullopt);
}

TEST(Timeline, ThreadIdAndName) {
  Timeline timeline{std::string(THREAD)};
  EXPECT_FALSE(timeline.apply_event(EngineEvent::ThreadNameChanged{std::string(THREAD), " \n"}));
  EXPECT_EQ(timeline.title(), std::nullopt);
  EXPECT_TRUE(
      timeline.apply_event(EngineEvent::ThreadNameChanged{std::string(THREAD), "  Fix CI\n"}));
  EXPECT_EQ(timeline.title(), "Fix CI");
  EXPECT_TRUE(timeline.apply_event(EngineEvent::ThreadIdChanged{std::string(THREAD), "thr-2"}));
  EXPECT_EQ(timeline.thread_id(), "thr-2");
  EXPECT_FALSE(timeline.apply_event(turn_started("t1")));  // still addressed to the old id
  EXPECT_TRUE(timeline.apply_event(EngineEvent::TurnStarted{"thr-2", "t1"}));
}

TEST(Timeline, TextDeltaMakesAnAnswerThatItsItemLaterReplacesInPlace) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(turn_started("t1"));
  timeline.push_local_notice(0, "before");
  EXPECT_TRUE(timeline.apply_event(text_delta("msg-1", "Hel")));
  EXPECT_TRUE(timeline.apply_event(text_delta("msg-1", "lo")));
  timeline.push_local_notice(0, "after");
  EXPECT_EQ(item_at<Item::Agent>(timeline, "msg-1").text, "Hello");
  EXPECT_EQ(timeline.entry("msg-1")->turn_id, "t1");
  EXPECT_FALSE(timeline.entry("msg-1")->settled);

  EXPECT_TRUE(timeline.apply_event(item_updated("msg-1", Item::Agent{"Hello there"}, "t1", true)));
  EXPECT_EQ(keys(timeline),
            (std::vector<std::string>{"local:notice:1", "msg-1", "local:notice:2"}));
  EXPECT_EQ(item_at<Item::Agent>(timeline, "msg-1").text, "Hello there");
  EXPECT_TRUE(timeline.entry("msg-1")->settled);
}

TEST(Timeline, DeltasOfTheWrongKindAreRefused) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(item_updated("cmd", Item::Command{}));
  timeline.apply_event(item_updated("plan", Item::Plan{"1."}));
  EXPECT_FALSE(timeline.apply_event(text_delta("cmd", "x")));
  EXPECT_TRUE(timeline.apply_event(text_delta("plan", " Build")));
  EXPECT_EQ(item_at<Item::Plan>(timeline, "plan").text, "1. Build");
  EXPECT_FALSE(timeline.apply_event(reasoning_delta("cmd", "x", 0)));
  EXPECT_FALSE(timeline.apply_event(output_delta("plan", "x")));
  EXPECT_FALSE(timeline.apply_event(output_delta("nowhere", "x")));
  EXPECT_EQ(timeline.entry("nowhere"), nullptr);
  EXPECT_FALSE(
      timeline.apply_event(EngineEvent::FileChangesUpdated{std::string(THREAD), "cmd", {}}));
}

TEST(Timeline, ReasoningDeltaFillsPartsAndReopensItsEntry) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(turn_started("t1"));
  EXPECT_TRUE(timeline.apply_event(reasoning_delta("r1", "fourth", 3)));
  EXPECT_EQ(item_at<Item::Reasoning>(timeline, "r1").parts,
            (std::vector<std::string>{"", "", "", "fourth"}));
  timeline.apply_event(item_updated("r1", Item::Reasoning{{"a"}}, "t1", true));
  EXPECT_TRUE(timeline.entry("r1")->settled);
  EXPECT_TRUE(timeline.apply_event(reasoning_delta("r1", "b", 0)));
  EXPECT_EQ(item_at<Item::Reasoning>(timeline, "r1").parts, (std::vector<std::string>{"ab"}));
  EXPECT_FALSE(timeline.entry("r1")->settled);
  // A part index far beyond any real message is refused rather than allocated.
  EXPECT_FALSE(timeline.apply_event(reasoning_delta("r2", "x", std::uint64_t{1} << 40)));
  EXPECT_EQ(timeline.entry("r2"), nullptr);
}

TEST(Timeline, ReasoningAndToolsGoAboveTheOpenAnswer) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(turn_started("t1"));
  timeline.apply_event(item_updated("answer", Item::Agent{""}));  // the placeholder
  timeline.apply_event(reasoning_delta("r1", "thinking", 0));
  timeline.apply_event(item_updated("tool", Item::Tool{.name = "grep"}));
  timeline.apply_event(item_updated("cmd", Item::Command{}));  // commands are not moved
  EXPECT_EQ(keys(timeline), (std::vector<std::string>{"r1", "tool", "answer", "cmd"}));
  expect_index_consistent(timeline);

  // Once the answer has text, new reasoning goes to the end.
  timeline.apply_event(text_delta("answer", "Done"));
  timeline.apply_event(reasoning_delta("r2", "more", 0));
  EXPECT_EQ(keys(timeline).back(), "r2");
}

TEST(Timeline, CommandOutputKeepsItsTail) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(item_updated("cmd", Item::Command{.command = "yes"}));
  EXPECT_TRUE(timeline.apply_event(
      output_delta("cmd", std::string(timeline::COMMAND_OUTPUT_LIMIT - 1, 'y'))));
  // The second delta pushes a 2-byte character across the cut.
  EXPECT_TRUE(timeline.apply_event(output_delta("cmd", "\xC3\xA9z")));
  const std::string& output = item_at<Item::Command>(timeline, "cmd").output;
  EXPECT_EQ(output.size(), timeline::COMMAND_OUTPUT_LIMIT);
  EXPECT_TRUE(output.ends_with("\xC3\xA9z"));
  EXPECT_TRUE(timeline.apply_event(output_delta("cmd", "\xE2\x82\xAC")));
  const std::string& after = item_at<Item::Command>(timeline, "cmd").output;
  EXPECT_LE(after.size(), timeline::COMMAND_OUTPUT_LIMIT);
  EXPECT_NE(static_cast<unsigned char>(after.front()) & 0xC0, 0x80);
}

TEST(Timeline, FileChangesUpdateOrCreateAnEntry) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(turn_started("t1"));
  std::vector<timeline::FileChange> first = {
      {"a.txt", {protocol::PatchChangeKind::Add{}}, "+a\n", 1, 0}};
  EXPECT_TRUE(
      timeline.apply_event(EngineEvent::FileChangesUpdated{std::string(THREAD), "p1", first}));
  const auto& files = item_at<Item::Files>(timeline, "p1");
  EXPECT_EQ(files.changes, first);
  EXPECT_EQ(files.status, timeline::ItemStatus::Running);
  EXPECT_EQ(timeline.entry("p1")->turn_id, "t1");
  std::vector<timeline::FileChange> second = {
      {"b.txt", {protocol::PatchChangeKind::Delete{}}, "", 0, 2},
      {"c.txt", {protocol::PatchChangeKind::Update{"d.txt"}}, "", 1, 1}};
  EXPECT_TRUE(
      timeline.apply_event(EngineEvent::FileChangesUpdated{std::string(THREAD), "p1", second}));
  EXPECT_EQ(item_at<Item::Files>(timeline, "p1").changes, second);
}

TEST(Timeline, ApprovalsArePendingAnsweredOrWithdrawn) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(turn_started("t1"));
  EXPECT_TRUE(timeline.apply_event(approval_requested(7)));
  EXPECT_FALSE(timeline.apply_event(approval_requested(7)));    // the same request again
  EXPECT_TRUE(timeline.apply_event(approval_requested(7, 2)));  // a restarted core's request 7
  EXPECT_EQ(keys(timeline), (std::vector<std::string>{"approval:1:7", "approval:2:7"}));
  const auto* body = timeline.entry("approval:1:7")->body.get_if<EntryBody::Approval>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->request, approval_request(7));
  EXPECT_TRUE(std::holds_alternative<ApprovalState::Pending>(body->state.value));
  EXPECT_EQ(timeline.entry("approval:1:7")->turn_id, "t1");

  // The user answers the first; the core's resolution no longer changes it.
  protocol::ApprovalDecision accept{protocol::ApprovalDecision::Accept{}};
  EXPECT_TRUE(timeline.resolve_approval({rpc::RequestId::number(7), 1}, accept));
  EXPECT_FALSE(timeline.apply_event(request_resolved(7, 1)));
  EXPECT_EQ(body->state.value, ApprovalState{ApprovalState::Answered{accept}}.value);
  // A newer decision replaces the older.
  protocol::ApprovalDecision decline{protocol::ApprovalDecision::Decline{}};
  EXPECT_TRUE(timeline.resolve_approval({rpc::RequestId::number(7), 1}, decline));
  EXPECT_EQ(body->state.value, ApprovalState{ApprovalState::Answered{decline}}.value);
  EXPECT_TRUE(timeline.entry("approval:1:7")->settled);

  // The core settles the second itself.
  EXPECT_TRUE(timeline.apply_event(request_resolved(7, 2)));
  const auto* second = timeline.entry("approval:2:7")->body.get_if<EntryBody::Approval>();
  EXPECT_TRUE(std::holds_alternative<ApprovalState::Withdrawn>(second->state.value));
  EXPECT_FALSE(timeline.resolve_approval({rpc::RequestId::number(8), 2}, accept));
  EXPECT_FALSE(timeline.apply_event(request_resolved(99)));
}

TEST(Timeline, TurnEndsSettleEntriesAndRecordWhatWentWrong) {
  struct Case {
    api::TurnOutcome outcome;
    std::optional<std::string> error;
    bool has_end;
  } cases[] = {
      {api::TurnOutcome::Completed, std::nullopt, false},
      {api::TurnOutcome::Interrupted, std::nullopt, true},
      {api::TurnOutcome::Failed, "model overloaded", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    Timeline timeline{std::string(THREAD)};
    timeline.apply_event(turn_started("t1"));
    timeline.apply_event(item_updated("cmd", Item::Command{}));
    timeline.apply_event(approval_requested(3));
    timeline.apply_event(turn_started("t2"));  // a later turn already runs
    timeline.apply_event(item_updated("other", Item::Command{}, "t2"));

    EXPECT_TRUE(timeline.apply_event(turn_completed("t1", c.outcome, c.error)));
    EXPECT_EQ(timeline.running_turn(), "t2");  // another turn's end leaves it
    EXPECT_TRUE(timeline.entry("cmd")->settled);
    EXPECT_FALSE(timeline.entry("other")->settled);
    const auto* approval = timeline.entry("approval:1:3")->body.get_if<EntryBody::Approval>();
    EXPECT_TRUE(std::holds_alternative<ApprovalState::Withdrawn>(approval->state.value));

    const TimelineEntry* end = timeline.entry("end:t1");
    ASSERT_EQ(end != nullptr, c.has_end);
    if (end) {
      const auto* turn_end = end->body.get_if<EntryBody::TurnEnd>();
      ASSERT_NE(turn_end, nullptr);
      EXPECT_EQ(turn_end->status, static_cast<std::uint8_t>(c.outcome));
      EXPECT_EQ(turn_end->message, c.error);
      EXPECT_TRUE(end->settled);
      EXPECT_EQ(end->turn_id, "t1");
    }
    EXPECT_TRUE(timeline.apply_event(turn_completed("t2")));
    EXPECT_EQ(timeline.running_turn(), std::nullopt);
  }
}

TEST(Timeline, ReconnectWarningsFoldIntoOneNotice) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(turn_started("t1"));
  for (const char* text : {"Reconnecting... 1/5", "Reconnecting... 2/5", "Reconnecting... 3/5"})
    EXPECT_TRUE(timeline.apply_event(notice(text, 1)));
  ASSERT_EQ(timeline.entries().size(), 1u);
  const std::string key = timeline.entries()[0].key;
  EXPECT_EQ(key, "notice:1");
  EXPECT_EQ(notice_at(timeline, key).text, "Reconnecting... 3/5");
  EXPECT_EQ(notice_at(timeline, key).history.size(), 2u);
  EXPECT_EQ(notice_at(timeline, key).history[0].text, "Reconnecting... 1/5");
  EXPECT_EQ(timeline.entry(key)->turn_id, "t1");

  // The final error takes the reconnect notice's place.
  timeline::NoticeDetail detail;
  detail.code = "ServerOverloaded";
  EXPECT_TRUE(timeline.apply_event(notice("stream ended", 2, detail)));
  ASSERT_EQ(timeline.entries().size(), 1u);
  EXPECT_EQ(notice_at(timeline, key).level, 2);
  EXPECT_EQ(notice_at(timeline, key).detail, detail);
  EXPECT_EQ(notice_at(timeline, key).history.size(), 3u);
  EXPECT_EQ(notice_at(timeline, key).history[2].level, 1);
}

TEST(Timeline, ANoticeOfAnotherLevelOrTurnStandsAlone) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(notice("Rate limited 30s", 1));
  timeline.apply_event(notice("Rate limited 45s", 1));
  EXPECT_EQ(timeline.entries().size(), 1u);
  timeline.apply_event(notice("Rate limited 60s", 2));
  EXPECT_EQ(timeline.entries().size(), 2u);
  timeline.apply_event(turn_started("t1"));  // the last notice has no turn, the running one has
  timeline.apply_event(notice("Rate limited 60s", 2));
  EXPECT_EQ(keys(timeline), (std::vector<std::string>{"notice:1", "notice:2", "notice:3"}));
}

TEST(Timeline, AReconnectNoticeIsResolvedByTheNextEntryOfItsTurn) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(turn_started("t1"));
  timeline.apply_event(notice("Reconnecting... 1/5", 1));
  timeline.apply_event(text_delta("msg", "back"));
  EXPECT_TRUE(notice_at(timeline, "notice:1").resolved);
  // A resolved notice takes no more folds.
  timeline.apply_event(notice("Reconnecting... 1/5", 1));
  EXPECT_EQ(timeline.entries().size(), 3u);
  // Completing the turn resolves the reconnect notice that is left; an interrupted end would not.
  EXPECT_FALSE(notice_at(timeline, "notice:2").resolved);
  timeline.apply_event(turn_completed("t1"));
  EXPECT_TRUE(notice_at(timeline, "notice:2").resolved);
}

TEST(Timeline, TheEngineEchoOfALocalMessageTakesItsPlace) {
  Timeline timeline{std::string(THREAD)};
  std::string local = timeline.push_local_message("fix the build", {"/home/u/shot.png"});
  timeline.push_local_notice(0, "sending");
  ASSERT_EQ(local, "local:1");
  const std::uint64_t stamp = timeline.stamps().at(local);
  EXPECT_GT(stamp, 0u);

  EXPECT_TRUE(timeline.apply_event(
      item_updated("item-9", Item::User{" fix the build\n", {"shot.png"}}, "t1", true)));
  EXPECT_EQ(keys(timeline), (std::vector<std::string>{"item-9", "local:notice:2"}));
  EXPECT_EQ(timeline.stamps().count(local), 0u);
  EXPECT_EQ(timeline.stamps().at("item-9"), stamp);
  const auto& user = item_at<Item::User>(timeline, "item-9");
  EXPECT_EQ(user.text, " fix the build\n");
  // The engine dropped the folder; the local path is kept.
  EXPECT_EQ(user.attachments, (std::vector<std::string>{"/home/u/shot.png"}));
  EXPECT_EQ(timeline.entry("item-9")->turn_id, "t1");
  expect_index_consistent(timeline);
}

TEST(Timeline, EchoMatching) {
  struct Case {
    const char* name;
    std::string local_text;
    std::vector<std::string> local_attachments;
    std::string command;
    Item::User item;
    bool rekeyed;
    std::string text_after;
  } cases[] = {
      {"trimmed texts equal", "hello", {}, "", {"  hello  ", {}}, true, "  hello  "},
      {"different text", "hello", {}, "", {"goodbye", {}}, false, ""},
      {"blank texts, same file names", " ", {"/a/x.png"}, "", {"", {"x.png"}}, true, ""},
      {"blank texts, other files", " ", {"/a/x.png"}, "", {"", {"y.png"}}, false, ""},
      // The init command sends its own prompt; the entry keeps what the user typed.
      {"init prompt",
       "/init",
       {},
       "/Init",
       {"Create an AGENTS.md for this repo", {}},
       true,
       "/init"},
      {"init prompt without the command", "/init", {}, "", {"Create an AGENTS.md", {}}, false, ""},
      // An item without text echoes only a message without text.
      {"blank item text", "see picture", {"/p/a.png"}, "", {"", {"/p/a.png"}}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Timeline timeline{std::string(THREAD)};
    std::string local =
        c.command.empty()
            ? timeline.push_local_message(c.local_text, c.local_attachments)
            : timeline.push_local_command_message(c.command, c.local_text, c.local_attachments);
    timeline.apply_event(item_updated("u1", c.item));
    EXPECT_EQ(timeline.entry(local) == nullptr, c.rekeyed);
    if (c.rekeyed) {
      EXPECT_EQ(timeline.entries().size(), 1u);
      EXPECT_EQ(item_at<Item::User>(timeline, "u1").text, c.text_after);
    } else {
      EXPECT_EQ(timeline.entries().size(), 2u);
    }
  }
}

TEST(Timeline, AUserItemUpdateKeepsWhatTheEngineLeftOut) {
  Timeline timeline{std::string(THREAD)};
  timeline.apply_event(item_updated("u1", Item::User{"look at this", {"/p/a.png", "/p/b.png"}}));
  timeline.apply_event(item_updated("u1", Item::User{"", {}}, "t1", true));
  const auto& user = item_at<Item::User>(timeline, "u1");
  EXPECT_EQ(user.text, "look at this");
  EXPECT_EQ(user.attachments, (std::vector<std::string>{"/p/a.png", "/p/b.png"}));
  EXPECT_TRUE(timeline.entry("u1")->settled);
}

TEST(Timeline, RemoveAndInsertKeepEveryKeyReachable) {
  Timeline timeline{std::string(THREAD)};
  std::string a = timeline.push_local_message("a", {});
  std::string b = timeline.push_local_message("b", {});
  std::string c = timeline.push_local_command_message("/Review ", "c", {});
  EXPECT_EQ(timeline.command_words().at(c), "review");
  timeline.remove(a);
  EXPECT_EQ(keys(timeline), (std::vector<std::string>{b, c}));
  EXPECT_EQ(timeline.stamps().count(a), 0u);
  expect_index_consistent(timeline);
  timeline.insert_at(1, TimelineEntry{Item{Item::Agent{"mid"}}, "mid", std::nullopt, true});
  timeline.insert_at(99, TimelineEntry{Item{Item::Agent{"end"}}, "end", std::nullopt, true});
  EXPECT_EQ(keys(timeline), (std::vector<std::string>{b, "mid", c, "end"}));
  expect_index_consistent(timeline);
  timeline.remove("missing");
  timeline.remove(c);
  EXPECT_EQ(timeline.command_words().count(c), 0u);
  expect_index_consistent(timeline);
}

TEST(Timeline, RekeyMovesSideValuesAndRefusesTakenKeys) {
  Timeline timeline{std::string(THREAD)};
  std::string a = timeline.push_local_command_message("init", "a", {});
  std::string b = timeline.push_local_message("b", {});
  timeline.rekey(a, b);  // taken
  timeline.rekey(a, "");
  EXPECT_NE(timeline.entry(a), nullptr);
  timeline.rekey(a, "x");
  EXPECT_EQ(timeline.entry(a), nullptr);
  EXPECT_EQ(timeline.entry("x")->key, "x");
  EXPECT_EQ(timeline.command_words().at("x"), "init");
  EXPECT_EQ(timeline.stamps().count("x"), 1u);
  expect_index_consistent(timeline);
}

TEST(Timeline, QueuedMessagesAreShownOnce) {
  Timeline timeline{std::string(THREAD)};
  EXPECT_TRUE(timeline.push_queued_message(std::nullopt, "t1", " deploy ", {}, std::nullopt));
  EXPECT_EQ(timeline.entries().back().turn_id, "t1");
  EXPECT_FALSE(timeline.push_queued_message(std::nullopt, "t1", "deploy", {}, std::nullopt));
  // A known key only lends its entry the turn.
  std::string local = timeline.push_local_message("x", {});
  EXPECT_FALSE(timeline.push_queued_message(local, "t9", "x", {}, std::nullopt));
  EXPECT_EQ(timeline.entry(local)->turn_id, "t9");

  // Twelve newer entries hide the earlier prompt; it is shown again.
  for (int i = 0; i < 10; ++i) timeline.push_local_notice(0, "n");
  EXPECT_FALSE(timeline.push_queued_message(std::nullopt, "t1", "deploy", {}, std::nullopt));
  timeline.push_local_notice(0, "n");
  EXPECT_TRUE(timeline.push_queued_message(std::nullopt, "t1", "deploy", {}, "/ship"));
  EXPECT_EQ(timeline.command_words().at(timeline.entries().back().key), "ship");
}

TEST(Timeline, QueuedMessagesOfAnotherTurnDoNotCount) {
  Timeline timeline{std::string(THREAD)};
  timeline.push_queued_message(std::nullopt, "t1", "deploy", {}, std::nullopt);
  EXPECT_TRUE(timeline.push_queued_message(std::nullopt, "t2", "deploy", {}, std::nullopt));
  // Empty prompts count as shown only with the same attachments.
  EXPECT_TRUE(timeline.push_queued_message(std::nullopt, "t2", "", {"/a.png"}, std::nullopt));
  EXPECT_FALSE(timeline.push_queued_message(std::nullopt, "t2", " ", {"a.png"}, std::nullopt));
  EXPECT_TRUE(timeline.push_queued_message(std::nullopt, "t2", "", {"/b.png"}, std::nullopt));
}

TEST(Timeline, KeysShareOneCounter) {
  Timeline timeline{std::string(THREAD)};
  EXPECT_EQ(timeline.push_local_message("a", {}), "local:1");
  EXPECT_EQ(timeline.push_local_notice(1, "b"), "local:notice:2");
  timeline.apply_event(notice("c", 2));
  EXPECT_EQ(timeline.entries().back().key, "notice:3");
  EXPECT_EQ(timeline.local_counter(), 3u);
}

TEST(Timeline, TokenUsageAndReplyDetailsAreReplaced) {
  Timeline timeline{std::string(THREAD)};
  api::TokenUsageSummary usage{.context_window = 200000, .input_tokens = 5, .total_tokens = 9};
  EXPECT_TRUE(timeline.apply_event(EngineEvent::TokenUsageUpdated{usage, std::string(THREAD)}));
  EXPECT_EQ(timeline.token_usage(), usage);
  EXPECT_TRUE(timeline.apply_event(
      EngineEvent::ReplyDetails{std::string(THREAD), "msg", chat::ReplyExtras{1, 2}}));
  EXPECT_TRUE(timeline.apply_event(
      EngineEvent::ReplyDetails{std::string(THREAD), "msg", chat::ReplyExtras{3, 4}}));
  EXPECT_EQ(timeline.reply_details().at("msg"), (chat::ReplyExtras{3, 4}));
}

TEST(Timeline, FromStoredTurns) {
  timeline::NoticeDetail detail;
  detail.code = "Overloaded";
  std::vector<timeline::TurnRecord> turns;
  turns.push_back(timeline::TurnRecord{
      .started_at = 100,
      .completed_at = 160,
      .id = "t1",
      .items = {{"u1", Item::User{"hi", {}}},
                {"a1", Item::Agent{"first"}},
                {"a2", Item::Agent{"final"}},
                {"a3", Item::Agent{"  "}}},
      .reply_details = {{"a2", chat::ReplyExtras{10, 5}}, {"a3", chat::ReplyExtras{-4, 0}}},
  });
  turns.push_back(timeline::TurnRecord{
      .started_at = 200,
      .id = "t2",
      .items = {{"u2", Item::User{"again", {}}}},
      .reply_details = {{"u2", chat::ReplyExtras{std::nullopt, 7}}},
      .error = timeline::TurnError{"boom", detail},
      .status = timeline::TURN_FAILED,
  });
  turns.push_back(
      timeline::TurnRecord{.completed_at = 300, .id = "t3", .status = timeline::TURN_INTERRUPTED});
  turns.push_back(timeline::TurnRecord{.started_at = 400,
                                       .completed_at = 410,
                                       .id = "t4",
                                       .items = {{"a4", Item::Agent{"open"}}},
                                       .status = timeline::TURN_OPEN});

  Timeline timeline = Timeline::from_turns(std::string(THREAD), std::move(turns));
  EXPECT_EQ(keys(timeline), (std::vector<std::string>{"u1", "a1", "a2", "a3", "u2", "trouble:t2",
                                                      "end:t2", "end:t3", "a4"}));
  for (const TimelineEntry& entry : timeline.entries()) EXPECT_TRUE(entry.settled) << entry.key;
  EXPECT_EQ(timeline.entry("a1")->turn_id, "t1");
  EXPECT_EQ(timeline.stamps(),
            (std::map<std::string, std::uint64_t, std::less<>>{{"u1", 100},
                                                               {"a2", 160},
                                                               {"u2", 200},
                                                               {"trouble:t2", 200},
                                                               {"end:t2", 200},
                                                               {"end:t3", 300}}));
  EXPECT_EQ(notice_at(timeline, "trouble:t2").detail, detail);
  EXPECT_EQ(notice_at(timeline, "trouble:t2").level, 2);
  EXPECT_EQ(timeline.entry("end:t2")->body.get_if<EntryBody::TurnEnd>()->message, "boom");
  EXPECT_EQ(timeline.entry("end:t3")->body.get_if<EntryBody::TurnEnd>()->status, 1);
  EXPECT_EQ(timeline.token_usage(), (api::TokenUsageSummary{.context_window = std::nullopt,
                                                            .input_tokens = 10,
                                                            .output_tokens = 12,
                                                            .total_tokens = 22,
                                                            .last_total_tokens = 7}));
  expect_index_consistent(timeline);
}

TEST(Timeline, StoredTurnsWithoutTokenCountsKeepTheEmptySummary) {
  std::vector<timeline::TurnRecord> turns(1);
  turns[0].id = "t1";
  turns[0].reply_details = {{"a", chat::ReplyExtras{0, -1}}};
  EXPECT_EQ(Timeline::from_turns("x", std::move(turns)).token_usage(), api::TokenUsageSummary{});
}

TEST(Timeline, StoredTurnsOfTheRoverar) {
  struct Case {
    std::string_view outcome;
    std::uint8_t status;
  } cases[] = {{"failed", timeline::TURN_FAILED},
               {"interrupted", timeline::TURN_INTERRUPTED},
               {"completed", timeline::TURN_COMPLETED},
               {"Failed", timeline::TURN_COMPLETED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    timeline::TurnRecord turn = timeline::TurnRecord::from_stored_turn(
        "t1", c.outcome, "quota", {{"a", Item::Agent{"x"}}}, 5, 9);
    EXPECT_EQ(turn.status, c.status);
    EXPECT_EQ(turn.error, (timeline::TurnError{"quota", std::nullopt}));
    EXPECT_EQ(turn.started_at, 5u);
    EXPECT_EQ(turn.completed_at, 9u);
    EXPECT_EQ(turn.items.size(), 1u);
  }
  // A stored failure has no detail: it ends the turn without a separate error notice.
  std::vector<timeline::TurnRecord> turns;
  turns.push_back(
      timeline::TurnRecord::from_stored_turn("t1", "failed", "quota", {}, 5, std::nullopt));
  Timeline timeline = Timeline::from_turns("x", std::move(turns));
  EXPECT_EQ(keys(timeline), (std::vector<std::string>{"end:t1"}));
}

TEST(SendErrorText, AnotherWriterOrTheErrorItself) {
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(send_error_text("thread abc already has an active writer (pid 4)"),
            "This session is open in another KESTROV window (CLI or VS Code). Close it there to "
            "continue sending here.");
  EXPECT_EQ(send_error_text("timed out"), "Could not send the message: timed out");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(send_error_text("timed out"), "Không gửi được tin nhắn: timed out");
  kestrov_kernel::UI_ENGLISH = true;
}

}  // namespace
}  // namespace kestrov_ide_engine::conversation

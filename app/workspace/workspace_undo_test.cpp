#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/workspace/testing_workspace.h"
#include "app/workspace/undo/undo_texts.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::protocol::PatchChangeKind;
using kestrov_ide_engine::timeline::TimelineItem;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_text(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The main window on a project folder, its local core the scripted fake one, showing a
// session of the core whose timeline the test fills.
class WorkspaceUndoTest : public testing::ProjectWorkspaceTest {
 protected:
  // A core that answers the handshake and then runs `steps`, one JSON object a line.
  void open(std::vector<std::string> steps) {
    steps.insert(steps.begin(), testing::HANDSHAKE);
    make_core(steps);
    open_window(start_in(project()));
    with([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = project();
      ws.current_session_ = "t1";
      ws.sessions_.try_emplace("t1", SessionState("t1"));
    });
  }

  std::optional<Notice> notice() {
    return with([](Workspace& ws, toolkit::Window&, Workspace::Cx&) { return ws.notice_; });
  }

  // A file-change item of the agent in the shown session.
  void agent_changed(std::string item,
                     std::vector<kestrov_ide_engine::timeline::FileChange> files) {
    with([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      TimelineItem changes{TimelineItem::Files{std::move(files)}};
      ws.sessions_.at("t1").timeline.push(
          TimelineEntry{EntryBody(std::move(changes)), std::move(item), "turn-1", true});
    });
  }

  void undo(std::vector<ChangeId> picked) {
    with([&](Workspace& ws, toolkit::Window& w, Workspace::Cx& cx) {
      ws.undo_agent_edit(std::move(picked), w, cx);
    });
    app_.run_until_parked();
  }

  bool prompt_open() {
    return with(
        [](Workspace&, toolkit::Window& w, Workspace::Cx&) { return widgets::has_prompt(w); });
  }

  // Answers the open prompt from the keyboard, as a user would.
  void press(std::string_view keys) {
    ASSERT_TRUE(app_.simulate_keystroke(*handle_, keys));
    app_.run_until_parked();
  }
};

kestrov_ide_engine::timeline::FileChange added(std::string path, std::string text) {
  return {std::move(path), PatchChangeKind{PatchChangeKind::Add{}}, std::move(text)};
}

kestrov_ide_engine::timeline::FileChange updated(std::string path, std::string diff) {
  return {std::move(path), PatchChangeKind{PatchChangeKind::Update{}}, std::move(diff)};
}

TEST_F(WorkspaceUndoTest, UndoTakesBackThePickedChangesOnceConfirmed) {
  open({});
  write_text(project() / "a.txt", "one\ntwo\n");
  write_text(project() / "b.txt", "new file\n");
  write_text(project() / "c.txt", "left alone\n");
  agent_changed("item-1", {updated("a.txt", "@@ -1,2 +1,2 @@\n one\n-2\n+two\n"),
                           added("b.txt", "new file\n"), added("c.txt", "left alone\n")});

  undo({{"item-1", 0}, {"item-1", 1}});
  ASSERT_TRUE(prompt_open());
  press("enter");  // "Undo", the first answer

  EXPECT_FALSE(prompt_open());
  EXPECT_EQ(read_text(project() / "a.txt"), "one\n2\n");
  EXPECT_FALSE(fs::exists(project() / "b.txt"));
  EXPECT_EQ(read_text(project() / "c.txt"), "left alone\n") << "not picked";
  EXPECT_EQ(notice(), (Notice{0, undid_files_message(2)}));

  // Undone changes are never offered again: picking them once more asks nothing.
  undo({{"item-1", 0}, {"item-1", 1}});
  EXPECT_FALSE(prompt_open());
}

TEST_F(WorkspaceUndoTest, CancelOrDismissLeavesEveryFileAsItIs) {
  open({});
  write_text(project() / "b.txt", "new file\n");
  agent_changed("item-1", {added("b.txt", "new file\n")});

  const std::vector<std::vector<std::string_view>> answers = {{"escape"}, {"right", "enter"}};
  for (const auto& keys : answers) {
    SCOPED_TRACE(keys.size());
    undo({{"item-1", 0}});
    ASSERT_TRUE(prompt_open());
    for (auto key : keys) press(key);
    EXPECT_FALSE(prompt_open());
    EXPECT_EQ(read_text(project() / "b.txt"), "new file\n");
    EXPECT_EQ(notice(), std::nullopt);
  }
}

TEST_F(WorkspaceUndoTest, AFileEditedSinceTheAgentIsRefusedBeforeAsking) {
  open({});
  write_text(project() / "b.txt", "new file, then edited by hand\n");
  agent_changed("item-1", {added("b.txt", "new file\n")});

  undo({{"item-1", 0}});
  EXPECT_FALSE(prompt_open());
  EXPECT_EQ(read_text(project() / "b.txt"), "new file, then edited by hand\n");
  auto shown = notice();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, 1);
  EXPECT_EQ(
      shown->text,
      undo_error_text(UndoError{UndoError::ChangedAfterEdit{project() / "b.txt"}}, project()));
}

TEST_F(WorkspaceUndoTest, AFileEditedWhileTheQuestionIsOpenIsNotOverwritten) {
  open({});
  write_text(project() / "b.txt", "new file\n");
  agent_changed("item-1", {added("b.txt", "new file\n")});

  undo({{"item-1", 0}});
  ASSERT_TRUE(prompt_open());
  write_text(project() / "b.txt", "edited while asked\n");
  press("enter");

  EXPECT_EQ(read_text(project() / "b.txt"), "edited while asked\n");
  auto shown = notice();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, 1);
}

// The rewind road: a session of the core whose last turn wrote a.txt ("old" became "new").
class WorkspaceRewindTest : public WorkspaceUndoTest {
 protected:
  static constexpr std::string_view PREVIEW =
      R"({"recv": {"method": "thread/files/rewind", "params": {"dryRun": true}}, "as": "p"})";

  static std::string preview_answer(std::string_view files) {
    return std::string(R"({"answer": "p", "result": {"files": )") + std::string(files) + "}}";
  }
  static std::string written(std::string_view path, std::string_view before,
                             std::string_view after) {
    return std::string(R"({"path": ")") + std::string(path) +
           R"(", "action": "write", "content": {"before": ")" + std::string(before) +
           R"(", "after": ")" + std::string(after) + R"("}})";
  }

  void rewind_to(std::string turn, std::string label) {
    with([&](Workspace& ws, toolkit::Window& w, Workspace::Cx& cx) {
      ws.request_rewind(std::move(turn), std::move(label), w, cx);
    });
    ASSERT_TRUE(app_.run_until([&] { return !running(); }));
  }
  void perform(RewindScope scope) {
    with([&](Workspace& ws, toolkit::Window& w, Workspace::Cx& cx) {
      ws.perform_rewind(static_cast<std::uint8_t>(scope), w, cx);
    });
    ASSERT_TRUE(app_.run_until([&] { return !running(); }));
  }
  void undo_rewind() {
    with([&](Workspace& ws, toolkit::Window& w, Workspace::Cx& cx) { ws.undo_last_rewind(w, cx); });
    ASSERT_TRUE(app_.run_until([&] { return !running(); }));
  }
  bool running() {
    return with([](Workspace& ws, toolkit::Window&, Workspace::Cx&) { return ws.rewind_running_; });
  }
  std::optional<PendingRewind> pending() {
    return with([](Workspace& ws, toolkit::Window&, Workspace::Cx&) { return ws.pending_rewind_; });
  }
  std::size_t records() {
    return with(
        [](Workspace& ws, toolkit::Window&, Workspace::Cx&) { return ws.undo_stack_.size(); });
  }
  std::string thread_shown() {
    return with([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      return ws.sessions_.at("t1").timeline.thread_id();
    });
  }
  std::string composer() {
    return with([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      return ws.composer_input_.read(cx).text();
    });
  }
  void type_in_composer(std::string text) {
    with([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      ws.composer_input_.update(
          cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
            input.set_text(text, icx);
          });
    });
  }
};

TEST_F(WorkspaceRewindTest, CodeAndConversationGoBackAndTheUndoBringsBothForward) {
  const std::string label = "make   the\ntests pass";
  open(
      {std::string(PREVIEW), preview_answer("[" + written("a.txt", "old\\n", "new\\n") + "]"),
       R"({"recv": {"method": "thread/fork", "params": {"threadId": "t1", "beforeTurnId": "turn-2"}}, "as": "f"})",
       R"({"answer": "f", "result": {"thread": {"id": "t2"}}})",
       R"({"recv": {"method": "thread/read", "params": {"threadId": "t2"}}, "as": "r"})",
       R"({"recv": {"method": "thread/turns/list", "params": {"threadId": "t2"}}, "as": "l"})",
       R"({"answer": "l", "result": {"data": []}})",
       R"({"answer": "r", "result": {"thread": {"id": "t2"}}})",
       R"({"recv": {"method": "thread/archive", "params": {"threadId": "t1"}}, "as": "a"})",
       R"({"answer": "a", "result": {}})",
       R"({"recv": {"method": "thread/unarchive", "params": {"threadId": "t1"}}, "as": "u"})",
       R"({"answer": "u", "result": {}})",
       R"({"recv": {"method": "thread/read", "params": {"threadId": "t1"}}, "as": "r1"})",
       R"({"recv": {"method": "thread/turns/list", "params": {"threadId": "t1"}}, "as": "l1"})",
       R"({"answer": "l1", "result": {"data": []}})",
       R"({"answer": "r1", "result": {"thread": {"id": "t1"}}})",
       R"({"recv": {"method": "thread/delete", "params": {"threadId": "t2"}}, "as": "d"})",
       R"({"answer": "d", "result": {}})"});
  write_text(project() / "a.txt", "new\n");

  rewind_to("turn-2", label);
  auto offer = pending();
  ASSERT_TRUE(offer) << (notice() ? notice()->text : "no notice");
  EXPECT_EQ(offer->preview.files.size(), 1u);
  EXPECT_EQ(read_text(project() / "a.txt"), "new\n") << "the preview writes nothing";

  perform(RewindScope::CodeAndConversation);
  EXPECT_EQ(read_text(project() / "a.txt"), "old\n");
  EXPECT_EQ(thread_shown(), "t2");
  EXPECT_EQ(pending(), std::nullopt);
  EXPECT_EQ(records(), 1u);
  EXPECT_EQ(composer(), label) << "the rewound message comes back to be edited";
  EXPECT_EQ(notice(), (Notice{0, rewind_done_message(shorten_rewind_label(label), 1, true)}));

  undo_rewind();
  EXPECT_EQ(read_text(project() / "a.txt"), "new\n");
  EXPECT_EQ(thread_shown(), "t1");
  EXPECT_EQ(records(), 0u);
  EXPECT_EQ(notice(), (Notice{0, undo_rewind_message(0)}));
}

TEST_F(WorkspaceRewindTest, FilesEditedSinceAreLeftAsTheyAreBothWays) {
  open({std::string(PREVIEW), preview_answer("[" + written("a.txt", "old a\\n", "new a\\n") + ", " +
                                             written("b.txt", "old b\\n", "new b\\n") + "]")});
  write_text(project() / "a.txt", "new a\n");
  write_text(project() / "b.txt", "new b, edited by hand\n");
  type_in_composer("a draft");

  rewind_to("turn-2", "label");
  ASSERT_TRUE(pending());
  perform(RewindScope::CodeOnly);  // the engine takes no part in a code-only rewind here
  EXPECT_EQ(read_text(project() / "a.txt"), "old a\n");
  EXPECT_EQ(read_text(project() / "b.txt"), "new b, edited by hand\n");
  EXPECT_EQ(thread_shown(), "t1");
  EXPECT_EQ(composer(), "a draft") << "a draft is never overwritten";
  EXPECT_EQ(notice(), (Notice{1, rewind_done_message("label", 1, false, 1)}));

  write_text(project() / "a.txt", "old a, edited after the rewind\n");
  undo_rewind();
  EXPECT_EQ(read_text(project() / "a.txt"), "old a, edited after the rewind\n");
  EXPECT_EQ(notice(), (Notice{1, undo_rewind_message(1)}));
}

TEST_F(WorkspaceRewindTest, ARewindStartsOnlyForAnIdleSessionOfTheCore) {
  struct Case {
    const char* name;
    std::function<void(Workspace&)> setup;
    std::optional<Notice> notice;
  };
  const Case cases[] = {
      {"turn running", [](Workspace& ws) { ws.sessions_.at("t1").in_flight = "request-1"; },
       Notice{0, std::string(wait_for_turn_to_rewind())}},
      {"chat engine", [](Workspace& ws) { ws.engine_kind_ = EngineKind::Chat; }, std::nullopt},
      {"another running", [](Workspace& ws) { ws.rewind_running_ = true; }, std::nullopt},
      {"no session", [](Workspace& ws) { ws.current_session_.reset(); }, std::nullopt},
  };
  open({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    with([&](Workspace& ws, toolkit::Window& w, Workspace::Cx& cx) {
      ws.notice_.reset();
      ws.engine_kind_ = EngineKind::Core;
      ws.current_session_ = "t1";
      ws.sessions_.at("t1").in_flight.reset();
      ws.rewind_running_ = false;
      c.setup(ws);
      ws.request_rewind("turn-2", "label", w, cx);
      EXPECT_EQ(ws.notice_, c.notice);
      EXPECT_EQ(ws.pending_rewind_, std::nullopt);
    });
  }
}

TEST_F(WorkspaceRewindTest, AFailedConversationRewindPutsTheFilesWrittenHereBack) {
  open({std::string(PREVIEW), preview_answer("[" + written("a.txt", "old\\n", "new\\n") + "]"),
        R"({"recv": {"method": "thread/fork"}, "as": "f"})",
        R"({"answer": "f", "error": {"code": -32000, "message": "thread is gone"}})"});
  write_text(project() / "a.txt", "new\n");

  rewind_to("turn-2", "label");
  ASSERT_TRUE(pending());
  perform(RewindScope::CodeAndConversation);

  EXPECT_EQ(read_text(project() / "a.txt"), "new\n") << "files follow their conversation";
  EXPECT_EQ(records(), 0u) << "nothing to undo";
  EXPECT_EQ(thread_shown(), "t1");
  EXPECT_EQ(composer(), "");
  auto shown = notice();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, 2);
  EXPECT_NE(shown->text.find("thread is gone"), std::string::npos) << shown->text;
}

TEST_F(WorkspaceRewindTest, WithNoFileToRestoreTheConversationGoesBackWithoutAsking) {
  open({std::string(PREVIEW), preview_answer("[]"),
        R"({"recv": {"method": "thread/fork", "params": {"beforeTurnId": "turn-2"}}, "as": "f"})",
        R"({"answer": "f", "result": {"thread": {"id": "t2"}}})",
        R"({"recv": {"method": "thread/read", "params": {"threadId": "t2"}}, "as": "r"})",
        R"({"recv": {"method": "thread/turns/list", "params": {"threadId": "t2"}}, "as": "l"})",
        R"({"answer": "l", "result": {"data": []}})",
        R"({"answer": "r", "result": {"thread": {"id": "t2"}}})",
        R"({"recv": {"method": "thread/archive", "params": {"threadId": "t1"}}, "as": "a"})",
        R"({"answer": "a", "result": {}})"});

  rewind_to("turn-2", "label");
  ASSERT_TRUE(app_.run_until([&] { return thread_shown() == "t2" && !running(); }));
  EXPECT_EQ(pending(), std::nullopt);
  EXPECT_EQ(records(), 1u);
  EXPECT_EQ(notice(), (Notice{0, rewind_done_message("label", 0, true)}));
}

TEST_F(WorkspaceRewindTest, AFileThatCannotBeWrittenKeepsTheOfferAndChangesNothing) {
  // A kernel setting reads like a text file, and not even root can write it.
  const fs::path unwritable = "/proc/sys/kernel/ostype";
  ASSERT_EQ(read_text(unwritable), "Linux\n");
  open({std::string(PREVIEW),
        preview_answer("[" + written("a.txt", "old\\n", "new\\n") + ", " +
                       written(unwritable.string(), "Other\\n", "Linux\\n") + "]")});
  write_text(project() / "a.txt", "new\n");

  rewind_to("turn-2", "label");
  ASSERT_TRUE(pending());
  perform(RewindScope::CodeOnly);

  EXPECT_EQ(read_text(project() / "a.txt"), "new\n") << "the file written first is put back";
  EXPECT_TRUE(pending()) << "the user may try again or pick another scope";
  EXPECT_EQ(records(), 0u);
  auto shown = notice();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, 2);
  EXPECT_NE(shown->text.find(unwritable.string()), std::string::npos) << shown->text;
}

TEST_F(WorkspaceRewindTest, AnUndoThatCannotWriteKeepsItsRecord) {
  open({});
  write_text(project() / "a.txt", "old\n");
  with([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    RewindRecord record;
    record.session_key = "t1";
    record.old_thread_id = "t1";
    // Taken back newest first: a.txt is written before the kernel setting fails.
    record.files = {{"/proc/sys/kernel/ostype", "Other\n", "Linux\n"},
                    {project() / "a.txt", "new\n", "old\n"}};
    ws.undo_stack_.push_back(std::move(record));
  });

  undo_rewind();

  EXPECT_EQ(read_text(project() / "a.txt"), "old\n") << "all or nothing";
  EXPECT_EQ(records(), 1u) << "the record waits for another try";
  auto shown = notice();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, 2);
  EXPECT_NE(shown->text.find("/proc/sys/kernel/ostype"), std::string::npos) << shown->text;
}

}  // namespace
}  // namespace kestrov_ide::workspace

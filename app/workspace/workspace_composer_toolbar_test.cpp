#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/workspace/git/testing_repo.h"
#include "app/workspace/testing_ready_workspace.h"
#include "engine/protocol/models.h"
#include "toolkit/element/element_test_support.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using settings::SessionMode;

// The main window on a project folder with one core model, and beside it a page that
// draws the composer's toolbar, the worktree strip and the hint line from the Workspace as
// the session page would, at a width the test picks.
class ComposerToolbarTest : public testing::ReadyWorkspaceTest {
 protected:
  ~ComposerToolbarTest() override { page_.reset(); }

  void open_on(fs::path folder, std::vector<std::string> steps = {}) {
    if (!steps.empty()) {
      steps.insert(steps.begin(), testing::HANDSHAKE);
      steps.push_back(testing::CORE_WAITS_FOR_EVER);
      make_core(steps);
    }
    open();
    get([&](Workspace& ws, Workspace::Cx&) {
      // The window shows another desk page, so that the test's page alone draws the
      // composer and its toolbar measures that page's width.
      ws.desk_page_ = 1;
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = folder;
      ws.model_catalogues_[EngineKind::Core] = {{.id = "gpt-5",
                                                 .display_name = "GPT-5",
                                                 .efforts = {"low", "medium", "high"},
                                                 .default_effort = "medium",
                                                 .is_default = true}};
      return 0;
    });
  }
  void open_on_project(std::vector<std::string> steps = {}) {
    fs::create_directories(project());
    open_on(project(), std::move(steps));
  }
  fs::path project() const { return home_.path() / "project"; }

  // What the session page hands its sections, worked out as it does.
  ChatAreaValues values(Workspace& ws, Workspace::Cx& cx) {
    ChatAreaValues v;
    if (const auto* model = ws.current_model(ws.engine_kind_)) v.model_name = model->display_name;
    if (ws.current_session_ && ws.session_state(*ws.current_session_)) {
      v.session_key = ws.current_session_;
      v.running = ws.session_state(*ws.current_session_)->timeline.running_turn().has_value();
    }
    v.engine_ready = engine_ready_;
    v.composer_text = ws.composer_input_.read(cx).text();
    v.has_content =
        v.composer_text.find_first_not_of(" \n\t") != std::string::npos || !ws.attachments_.empty();
    return v;
  }

  // Draws the page `width` px wide until the toolbar's density has settled.
  void show(float width) {
    width_ = width;
    if (!page_) {
      page_ = app_.open_window<toolkit::TestPage>(
          [this](toolkit::Window&, toolkit::App& cx) {
            return cx.new_entity(
                toolkit::TestPage{[this](toolkit::Window& window) { return composer(window); }});
          },
          toolkit::WindowOptions().bounds({{0, 0}, {1600, 400}}));
    }
    for (int i = 0; i < 3; ++i) redraw();
  }
  toolkit::AnyElement composer(toolkit::Window& window) {
    auto root = handle_->root(app_);
    return root->update(app_, [&](Workspace& ws, Workspace::Cx& cx) -> toolkit::AnyElement {
      const ChatAreaValues v = values(ws, cx);
      return toolkit::div()
          .flex()
          .flex_col()
          .w(toolkit::px(width_))
          .child(ws.render_composer_toolbar(v, window, cx))
          .child(ws.render_worktree_strip(v, window, cx))
          .child(ws.render_composer_hint(v, window, cx));
    });
  }
  void redraw() {
    (void)page_->update(app_, [](toolkit::TestPage&, toolkit::Window&,
                                 toolkit::Context<toolkit::TestPage>& cx) { cx.notify(); });
    app_.run_until_parked();
    app_.draw_windows();
  }
  toolkit::Window& page() {
    return **page_->update(app_, [](toolkit::TestPage&, toolkit::Window& w,
                                    toolkit::Context<toolkit::TestPage>&) { return &w; });
  }
  const toolkit::ElementRecord* find(const toolkit::ElementId& id) {
    return page().find_element(id);
  }
  std::string text_of(const toolkit::ElementId& id) {
    const toolkit::ElementRecord* record = find(id);
    return record ? record->text : "<none>";
  }
  void click(const toolkit::ElementId& id) {
    const toolkit::ElementRecord* record = find(id);
    ASSERT_NE(record, nullptr) << id.name;
    const toolkit::Bounds box = record->bounds;
    app_.simulate_click(*page_,
                        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    app_.run_until_parked();
    redraw();
  }
  // The tooltip the element shows once the pointer rests on it.
  std::string tooltip_of(const toolkit::ElementId& id) {
    const toolkit::Bounds box = find(id)->bounds;
    app_.simulate_mouse_move(*page_, {box.origin.x + 4, box.origin.y + 4});
    app_.advance_clock(toolkit::Window::TOOLTIP_DELAY);
    app_.draw_windows();
    const toolkit::ElementRecord* tip = page().find_element("tooltip");
    std::string text = tip ? tip->text : "<none>";
    app_.simulate_mouse_move(*page_, {1590, 390});
    app_.draw_windows();
    return text;
  }
  void type(std::string text) {
    get([&](Workspace& ws, Workspace::Cx& cx) {
      ws.composer_input_.update(
          cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
            input.set_text(text, icx);
          });
      return 0;
    });
    redraw();
  }
  void start_session(const std::string& key) {
    get([&](Workspace& ws, Workspace::Cx&) {
      ws.current_session_ = key;
      ws.sessions_.try_emplace(key, SessionState(key));
      return 0;
    });
  }
  void session_event(EngineEvent event) {
    get([&](Workspace& ws, Workspace::Cx& cx) {
      ws.sessions_.at(*ws.current_session_).timeline.apply_event(event);
      cx.notify();
      return 0;
    });
    redraw();
  }
  std::uint8_t density() {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.composer_density_.level; });
  }
  std::optional<Notice> notice() {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.notice_; });
  }

  bool engine_ready_ = true;
  float width_ = 1200;
  std::optional<toolkit::WindowHandle<toolkit::TestPage>> page_;
};

TEST_F(ComposerToolbarTest, ChipsGiveUpTheirLabelsLevelByLevelAsTheComposerNarrows) {
  git::TestRepo repo;
  open_on(repo.root());
  ASSERT_TRUE(app_.run_until([&] {
    show(1200);
    return get([](Workspace& ws, Workspace::Cx&) { return ws.repo_root_.has_value(); });
  })) << "the repository is found off the UI thread";
  get([](Workspace& ws, Workspace::Cx&) {
    ws.session_mode_ = SessionMode::Plan;
    return 0;
  });
  show(1200);
  ASSERT_EQ(density(), 0);
  EXPECT_EQ(text_of("agent-mode"), "ModePlan only");
  EXPECT_EQ(text_of("folder-chip"), "repo");
  EXPECT_EQ(text_of("place-chip"), "This folder");
  EXPECT_EQ(text_of("engine-chip"), "Agent");
  EXPECT_EQ(text_of("model-chip"), "ModelGPT-5");
  EXPECT_EQ(text_of("effort-chip"), "ThinkingMedium");
  EXPECT_EQ(tooltip_of("place-chip"), "Where it runs: which files this session edits");

  // Narrowing step by step passes every level once, in order, and each level hides what
  // it should.
  std::set<std::uint8_t> seen;
  std::uint8_t last = 0;
  for (float width = 1200; width >= 200; width -= 20) {
    show(width);
    const std::uint8_t level = density();
    SCOPED_TRACE(::testing::Message() << "width " << width << " level " << int(level));
    EXPECT_GE(level, last) << "a narrower composer never shows more";
    last = level;
    seen.insert(level);
    EXPECT_EQ(text_of("agent-mode").empty(), level >= 1);
    EXPECT_EQ(text_of("engine-chip").empty(), level >= 1);
    EXPECT_EQ(text_of("place-chip").empty(), level >= 1);
    EXPECT_EQ(text_of("folder-chip").empty(), level >= 2);
    EXPECT_EQ(text_of("effort-chip").empty(), level >= 3);
    EXPECT_EQ(text_of("model-chip").empty(), level >= 4);
    EXPECT_EQ(find("composer-mic") != nullptr, level < 3) << "the idle mic makes room";
  }
  EXPECT_EQ(seen, (std::set<std::uint8_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(tooltip_of("place-chip"),
            "This folder · Where it runs: which files this session edits");
  EXPECT_EQ(tooltip_of("model-chip"), "GPT-5") << "the hidden name in the tooltip";
}

TEST_F(ComposerToolbarTest, TheButtonTableFollowsTheTurnAndTheComposer) {
  open_on_project();
  show(1200);
  // A brand-new session: nothing typed, Send is there but does nothing.
  EXPECT_NE(find("send"), nullptr);
  EXPECT_EQ(find("stop"), nullptr);
  EXPECT_EQ(text_of("composer-hint"), "Enter to send · ⇧Enter for new line");
  EXPECT_TRUE(tooltip_of("composer-attach").starts_with("Attach files or images"));
  EXPECT_EQ(tooltip_of("composer-attach").find("⌘"), std::string::npos)
      << "the paste keys come from this platform's bindings";

  start_session("t1");
  session_event(EngineEvent{EngineEvent::TurnStarted{"t1", "u1"}});
  EXPECT_NE(find("stop"), nullptr);
  EXPECT_EQ(find("send"), nullptr) << "nothing to queue yet";
  EXPECT_EQ(text_of("composer-hint"), "Enter to send · new messages wait after this turn");

  type("and the tests too");
  ASSERT_NE(find("send"), nullptr);
  EXPECT_EQ(tooltip_of("send"), "Add to queue (sends when current turn ends)");
  click("send");
  const auto queued = get([](Workspace& ws, Workspace::Cx& cx) {
    return std::make_pair(ws.send_queue_.prompts().size(), ws.composer_input_.read(cx).text());
  });
  EXPECT_EQ(queued.first, 1u) << "the running session takes it after its turn";
  EXPECT_EQ(queued.second, "") << "the composer gave the prompt up";

  // The turn stopped: an empty composer offers to continue it; a composer whose engine is
  // not ready offers a disabled Send.
  session_event(EngineEvent{
      EngineEvent::TurnCompleted{.thread_id = "t1",
                                 .turn_id = "u1",
                                 .outcome = kestrov_ide_engine::api::TurnOutcome::Interrupted}});
  EXPECT_EQ(find("stop"), nullptr);
  EXPECT_NE(find("resume-stopped"), nullptr);
  engine_ready_ = false;
  redraw();
  EXPECT_EQ(find("resume-stopped"), nullptr);
  EXPECT_NE(find("send"), nullptr);
}

TEST_F(ComposerToolbarTest, StopReachesTheCoreForTheRunningTurn) {
  open_on_project(
      {R"({"recv": {"method": "turn/interrupt", "params": {"threadId": "t1", "turnId": "u1"}}, "as": "stop"})",
       R"({"answer": "stop", "result": {}})",
       R"({"send": {"method": "thread/name/updated", "params": {"threadId": "t1", "threadName": "stopped"}}})"});
  show(1200);
  start_session("t1");
  session_event(EngineEvent{EngineEvent::TurnStarted{"t1", "u1"}});
  click("stop");
  EXPECT_TRUE(app_.run_until([&] {
    return get([](Workspace& ws, Workspace::Cx&) {
      return ws.sessions_.at("t1").timeline.title() == std::optional<std::string>("stopped");
    });
  }));
}

TEST_F(ComposerToolbarTest, FullAccessAsksFirstAndACancelKeepsTheOldMode) {
  open_on_project();
  start_session("t1");
  show(1200);
  auto choose = [&](SessionMode mode) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.confirm_full_access(mode, window, cx);
    });
    app_.run_until_parked();
    app_.draw_windows();
  };
  auto mode = [&] { return get([](Workspace& ws, Workspace::Cx&) { return ws.session_mode_; }); };
  auto asking = [&] {
    return *with(
        [](Workspace&, toolkit::Window& w, Workspace::Cx&) { return widgets::has_prompt(w); });
  };

  choose(SessionMode::Plan);
  EXPECT_EQ(mode(), SessionMode::Plan) << "other modes switch at once";
  EXPECT_FALSE(asking());

  choose(SessionMode::FullAccess);
  ASSERT_TRUE(asking());
  EXPECT_EQ(mode(), SessionMode::Plan) << "nothing changes while it asks";
  ASSERT_TRUE(app_.simulate_keystroke(*handle_, "escape"));
  app_.run_until_parked();
  EXPECT_FALSE(asking());
  EXPECT_EQ(mode(), SessionMode::Plan) << "a cancelled question keeps the old mode";

  choose(SessionMode::FullAccess);
  ASSERT_TRUE(app_.simulate_keystroke(*handle_, "enter"));  // "Turn on"
  app_.run_until_parked();
  EXPECT_EQ(mode(), SessionMode::FullAccess);
  redraw();
  EXPECT_EQ(text_of("agent-mode"), "ModeRun everything");

  choose(SessionMode::FullAccess);
  EXPECT_FALSE(asking()) << "already in Full Access";
}

TEST_F(ComposerToolbarTest, ThePlaceMenuStoresTheChoiceAndAnotherComputerStaysHere) {
  git::TestRepo repo;
  repo.write("a.txt", "a\n");
  repo.commit_all("first");
  repo.git({"branch", "feature"});
  repo.git({"branch", "release"});
  open_on(repo.root());
  auto choose = [&](desk::RunPlace place) {
    get([&](Workspace& ws, Workspace::Cx& cx) {
      ws.choose_run_place(place, cx);
      return 0;
    });
    redraw();
  };
  ASSERT_TRUE(app_.run_until([&] {
    show(1200);
    return find("place-chip") != nullptr;
  }));
  EXPECT_EQ(find("worktree-strip"), nullptr);

  choose(desk::RunPlace::NewWorktree);
  EXPECT_EQ(text_of("place-chip"), "Worktree");
  // The branches are listed off the UI thread, in git's order.
  ASSERT_TRUE(app_.run_until([&] {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.repo_branches_.size() == 3; });
  }));
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) { return ws.repo_branches_; }),
            (std::vector<std::string>{"feature", "main", "release"}));
  redraw();
  EXPECT_EQ(text_of("worktree-strip"), "Branchnamed after the first messagefrommainChange");
  type("Fix the login form\nmore words");
  get([](Workspace& ws, Workspace::Cx& cx) {
    ws.choose_worktree_base("release", cx);
    return 0;
  });
  redraw();
  EXPECT_EQ(text_of("worktree-strip"), "Branchkestrov/fix-the-login-formfromreleaseChange");

  choose(desk::RunPlace::OtherComputer);
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) { return ws.new_session_place_; }),
            desk::RunPlace::ThisFolder)
      << "another computer is reached through Remote Control";
  EXPECT_EQ(text_of("place-chip"), "This folder");
  EXPECT_EQ(find("worktree-strip"), nullptr);
}

TEST_F(ComposerToolbarTest, TheGaugeShowsTheShareOfTheContextWindowInUse) {
  open_on_project();
  show(1200);
  EXPECT_EQ(find("context-info-btn"), nullptr) << "a brand-new agent session has no gauge";

  start_session("t1");
  struct Case {
    std::int64_t used;
    std::string label;
  } cases[] = {
      {0, "Context 0%"}, {1, "Context 1%"}, {204'800, "Context 80%"}, {300'000, "Context 100%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    session_event(EngineEvent{EngineEvent::TokenUsageUpdated{
        .usage = {.input_tokens = c.used, .last_total_tokens = c.used}, .thread_id = "t1"}});
    EXPECT_EQ(text_of("context-info-btn"), c.label);
  }
  EXPECT_TRUE(
      tooltip_of("context-info-btn").starts_with("Context & Token Info · 100% · 300K / 256K"));
  click("context-info-btn");
  const std::string panel = text_of("context-info-panel");
  EXPECT_TRUE(panel.starts_with("Context & Token Info")) << panel;
  EXPECT_NE(panel.find("Current context prompt300K / 256K (100%)"), std::string::npos) << panel;
  EXPECT_NE(panel.find("Auto · API"), std::string::npos) << "no window of the user's own";
  app_.simulate_keystroke(*page_, "escape");
  show(500);
  ASSERT_GT(density(), 0);
  EXPECT_EQ(text_of("context-info-btn"), "100%");
}

TEST_F(ComposerToolbarTest, AnAccountIsBoundToTheFolderOnlyOnceTheWindowRunsUnderIt) {
  open_on_project();
  get([](Workspace& ws, Workspace::Cx&) {
    ws.ui_state_.accounts = {{.id = "main", .name = "An"}, {.id = "a2"}};
    ws.ui_state_.account = "main";
    return 0;
  });
  show(1200);
  EXPECT_EQ(text_of("account"), "An");
  // A busy core refuses the switch, and the folder keeps no binding to the other account.
  start_session("t1");
  session_event(EngineEvent{EngineEvent::TurnStarted{"t1", "u1"}});
  get([](Workspace& ws, Workspace::Cx& cx) {
    ws.choose_session_account("a2", cx);
    return 0;
  });
  EXPECT_EQ(notice(), (Notice{1, "1 cores are busy; switch accounts once one is done"}));
  auto bound = [&] {
    return get([](Workspace& ws, Workspace::Cx&) { return ws.ui_state_.project_accounts; });
  };
  EXPECT_TRUE(bound().empty());
  get([](Workspace& ws, Workspace::Cx& cx) {
    ws.choose_session_account("main", cx);
    return 0;
  });
  EXPECT_EQ(bound(), (settings::StringMap{{project().string(), "main"}}));
}

TEST_F(ComposerToolbarTest, PastingWithoutAPictureSaysSoAndAddsNothing) {
  open_on_project();
  get([](Workspace& ws, Workspace::Cx& cx) {
    ws.paste_clipboard_image(true, cx);
    return 0;
  });
  EXPECT_EQ(notice(), (Notice{0, "No image found on the clipboard."}));
  EXPECT_TRUE(get([](Workspace& ws, Workspace::Cx&) { return ws.attachments_.empty(); }));
}

TEST_F(ComposerToolbarTest, OpeningTheEffortLevelsReloadsTheModelsAtMostEvery120Seconds) {
  open_on_project();
  auto press = [&] {
    return get([](Workspace& ws, Workspace::Cx& cx) {
      const std::uint64_t before = ws.model_load_counter_;
      ws.refresh_models_if_stale(EngineKind::Core, cx);
      return ws.model_load_counter_ - before;
    });
  };
  EXPECT_EQ(press(), 1u);
  app_.run_until_parked();
  EXPECT_EQ(press(), 0u) << "asked for less than 120 s ago";
  app_.advance_clock(std::chrono::seconds(120));
  app_.run_until_parked();
  EXPECT_EQ(press(), 1u);
}

TEST_F(ComposerToolbarTest, ChosenFilesAttachWithinTheLimitsAndOnce) {
  open_on_project();
  const fs::path notes = project() / "notes.md";
  const fs::path big = project() / "dump.bin";
  std::ofstream(notes) << "hello\n";
  std::ofstream(big).close();
  fs::resize_file(big, 11 * 1024 * 1024);
  app_.platform().set_path_answer(std::vector<fs::path>{notes, big, notes, project()});
  get([](Workspace& ws, Workspace::Cx& cx) {
    ws.prompt_attach_files(cx);
    return 0;
  });
  app_.run_until_parked();
  ASSERT_EQ(app_.platform().path_prompts().size(), 1u);
  EXPECT_EQ(app_.platform().path_prompts().front(),
            (toolkit::PathPrompt{.title = "Attach files…", .multiple = true}));
  auto attached = [&] {
    return get([](Workspace& ws, Workspace::Cx&) {
      std::vector<fs::path> paths;
      for (const ComposerAttachment& a : ws.attachments_) paths.push_back(a.path);
      return paths;
    });
  };
  EXPECT_EQ(attached(), (std::vector<fs::path>{notes, project()}))
      << "the large file is refused, the note attached once, a folder goes to the core";
  ASSERT_TRUE(notice().has_value());
  EXPECT_NE(notice()->text.find("dump.bin"), std::string::npos) << notice()->text;

  // A cancelled chooser changes nothing.
  app_.platform().set_path_answer(std::nullopt);
  get([](Workspace& ws, Workspace::Cx& cx) {
    ws.prompt_attach_files(cx);
    return 0;
  });
  app_.run_until_parked();
  EXPECT_EQ(attached().size(), 2u);
}

}  // namespace
}  // namespace kestrov_ide::workspace

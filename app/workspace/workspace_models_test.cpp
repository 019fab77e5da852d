#include <gtest/gtest.h>

#include <chrono>

#include "app/workspace/models/model_catalogue.h"
#include "app/workspace/testing_workspace.h"
#include "engine/protocol/models.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::protocol::ModelRecord;

constexpr const char* WAIT_FOR_EVER = R"({"recv": {"method": "never"}})";
constexpr const char* FULL_LIST =
    R"({"data": [{"id": "m1", "displayName": "Model One", "isDefault": true}]})";

ModelRecord model(std::string id, std::string name) {
  ModelRecord record;
  record.id = std::move(id);
  record.display_name = std::move(name);
  return record;
}

// The main window on the headless platform, its local core the scripted fake one when a
// test gives a script.
class WorkspaceModelsTest : public testing::WorkspaceTest {
 protected:
  void open() {
    open_window(start_in(home_.path()));
    if (core_) {
      ASSERT_TRUE(
          app_.run_until([&] { return core_->status().get_if<CoreStatus::Running>() != nullptr; }));
    }
  }

  template <class F>
  auto with_workspace(F f) {
    return *with(f);
  }
  bool core_loading() {
    return with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      return ws.models_loading_.contains(EngineKind::Core);
    });
  }
  std::size_t core_catalogue_size() {
    return with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      auto found = ws.model_catalogues_.find(EngineKind::Core);
      return found == ws.model_catalogues_.end() ? std::size_t{0} : found->second.size();
    });
  }
};

TEST_F(WorkspaceModelsTest, AnEmptyCoreCatalogueIsReloadedOnce1200msLater) {
  make_core({testing::HANDSHAKE, R"({"recv": {"method": "model/list"}, "as": "first"})",
             R"({"answer": "first", "result": {"data": []}})",
             R"({"recv": {"method": "model/list"}, "as": "second"})",
             std::string(R"({"answer": "second", "result": )") + FULL_LIST + "}", WAIT_FOR_EVER});
  open();  // the ready core's catalogue loads by itself
  ASSERT_TRUE(app_.run_until([&] {
    return !core_loading() && with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      return ws.retry_flag_ == 1;
    });
  }));
  EXPECT_EQ(core_catalogue_size(), 0u);

  app_.advance_clock(1100ms);
  EXPECT_FALSE(core_loading()) << "the reload waits its full delay";
  EXPECT_EQ(core_catalogue_size(), 0u);
  app_.advance_clock(150ms);
  // The core may answer the reload before this looks: then the catalogue is already full.
  EXPECT_TRUE(core_loading() || core_catalogue_size() == 1) << "the reload started";
  ASSERT_TRUE(app_.run_until([&] { return core_catalogue_size() == 1; }));
  EXPECT_FALSE(core_loading());
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    EXPECT_EQ(ws.retry_flag_, 0) << "a good catalogue ends the retries";
    EXPECT_EQ(ws.current_model(EngineKind::Core)->display_name, "Model One");
    return 0;
  });
}

TEST_F(WorkspaceModelsTest, ACoreThatKeepsListingNothingIsRestartedOnceAndThenLeft) {
  // Every run of the core (the restart starts the script afresh) lists no models.
  const fs::path runs = home_.path() / "runs.jsonl";
  make_core({testing::HANDSHAKE, R"({"serve": {"answers": {"model/list": {"data": []}}}})"}, runs);
  open();
  // Starts of the core itself; its one-shot runs (the account reads) do not count.
  auto run_count = [&] {
    std::ifstream lines(runs);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);)
      count += line.find("\"app-server\"") != std::string::npos;
    return count;
  };
  auto stage = [&] {
    return with_workspace(
        [](Workspace& ws, toolkit::Window&, Workspace::Cx&) { return ws.retry_flag_; });
  };
  // The ready core's catalogue loads by itself.
  ASSERT_TRUE(app_.run_until([&] { return stage() == 1; })) << "a reload is scheduled";
  app_.advance_clock(1200ms);
  ASSERT_TRUE(app_.run_until([&] { return stage() == 2; })) << "the reload was empty too";
  ASSERT_TRUE(app_.run_until([&] { return run_count() == 2 && !core_loading(); }))
      << "the core restarted and listed again";
  app_.advance_clock(5s);
  app_.run_until_parked();
  EXPECT_EQ(run_count(), 2u) << "no second restart";
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(core_catalogue_size(), 0u);
}

TEST_F(WorkspaceModelsTest, ACatalogueOfAnAccountLeftMeanwhileIsDroppedAndStopsLoading) {
  make_core({testing::HANDSHAKE, R"({"recv": {"method": "model/list"}, "as": "list"})",
             R"({"sleep_ms": 200})",
             std::string(R"({"answer": "list", "result": )") + FULL_LIST + "}", WAIT_FOR_EVER});
  open();
  // The ready core's catalogue loads by itself; the account changes while it does.
  ASSERT_TRUE(app_.run_until([&] { return core_loading(); }));
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    ws.ui_state_.account = "another-account";
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return !core_loading(); }))
      << "no newer load runs, so nothing else would clear the mark";
  EXPECT_EQ(core_catalogue_size(), 0u) << "the catalogue of the account left is dropped";
}

TEST_F(WorkspaceModelsTest, AStaleCatalogueLeavesTheMarkOfANewerLoad) {
  open();
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    const std::string account = ws.ui_state_.account;
    ws.models_loading_[EngineKind::Core] = true;
    ws.model_loads_[EngineKind::Core] = 2;
    std::vector<ModelRecord> list{model("m", "M")};

    ws.apply_model_catalogue({EngineKind::Core, account + "-old", 1, list}, cx);
    EXPECT_TRUE(ws.models_loading_.contains(EngineKind::Core)) << "load 2 still runs";
    ws.apply_model_catalogue({EngineKind::Core, account + "-old", 2, list}, cx);
    EXPECT_FALSE(ws.models_loading_.contains(EngineKind::Core)) << "nothing newer runs";
    EXPECT_FALSE(ws.model_catalogues_.contains(EngineKind::Core));
    return 0;
  });
}

TEST_F(WorkspaceModelsTest, FailedOrEmptyListsKeepTheOldCatalogueAndRetryOnlyAReadyCore) {
  open();  // no core runs
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    const std::string account = ws.ui_state_.account;
    for (EngineKind kind : {EngineKind::Chat, EngineKind::Core, EngineKind::Harness}) {
      ws.model_catalogues_[kind] = {model("kept", "Kept")};
      ws.apply_model_catalogue({kind, account, 0, std::vector<ModelRecord>{}}, cx);
      ws.apply_model_catalogue(
          {kind, account, 0,
           std::unexpected(kestrov_ide_engine::api::EngineError::message("down"))},
          cx);
      EXPECT_EQ(ws.model_catalogues_[kind].size(), 1u);
    }
    EXPECT_EQ(ws.retry_flag_, 0);
    return 0;
  });
}

TEST_F(WorkspaceModelsTest, ASwitchReachesTheRunningTurnLiveAndIsRemembered) {
  // The core lists models only after the settings of the running turn changed: a switch
  // that never reached it leaves the list unanswered.
  make_core({testing::HANDSHAKE, R"({"recv": {"method": "thread/resume"}, "as": "resume"})",
             R"({"answer": "resume", "result": {"thread": {"id": "thr"}}})",
             R"({"recv": {"method": "thread/settings/update", "params": {"threadId": "thr",)"
             R"( "model": "m1"}}, "as": "thread"})",
             R"({"answer": "thread", "result": {}})",
             R"({"recv": {"method": "turn/settings/update", "params": {"threadId": "thr",)"
             R"( "turnId": "turn-1", "model": "m1"}}, "as": "turn"})",
             R"({"answer": "turn", "result": {}})",
             R"({"recv": {"method": "model/list"}, "as": "list"})",
             std::string(R"({"answer": "list", "result": )") + FULL_LIST + "}", WAIT_FOR_EVER});
  open();
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    auto [entry, added] = ws.sessions_.emplace("thr", SessionState("thr"));
    entry->second.timeline.apply_event(EngineEvent::TurnStarted{"thr", "turn-1"});
    ws.current_session_ = "thr";
    // Chat AI takes its model with the next prompt; the choice is remembered.
    ws.engine_kind_ = EngineKind::Chat;
    ws.switch_model(EngineKind::Chat, "chat-model", cx);
    ws.engine_kind_ = EngineKind::Core;
    ws.switch_model(EngineKind::Core, "m1", cx);
    ws.load_models(EngineKind::Core, cx).detach();
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return core_catalogue_size() == 1; }));
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    EXPECT_EQ(ws.ui_state_.last_model_for_mode(EngineKind::Core), "m1") << "remembered";
    EXPECT_EQ(ws.ui_state_.last_model_for_mode(EngineKind::Chat), "chat-model");
    return 0;
  });
}

TEST_F(WorkspaceModelsTest, TheReloadButtonStartsAfreshOutsideASignedInCore) {
  open();  // no core runs: the active kind's list is simply reloaded
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.engine_kind_ = EngineKind::Harness;
    ws.retry_flag_ = 2;
    ws.retry_model_load(cx);
    EXPECT_EQ(ws.retry_flag_, 0);
    EXPECT_TRUE(ws.models_loading_.contains(EngineKind::Harness));
    return 0;
  });
  app_.run_until_parked();
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    EXPECT_FALSE(ws.models_loading_.contains(EngineKind::Harness)) << "no engine answered";
    return 0;
  });
}

// A window whose shown core session runs a turn, its catalogue Alpha (chosen) and Beta.
class ModelSwitchTest : public WorkspaceModelsTest {
 protected:
  void SetUp() override {
    open();
    with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.model_catalogues_[EngineKind::Core] = {model("a", "Alpha"), model("b", "Beta")};
      ws.chosen_models_[EngineKind::Core] = "a";
      auto [entry, added] = ws.sessions_.emplace("thr", SessionState("thr"));
      entry->second.timeline = kestrov_ide_engine::conversation::Timeline("thr");
      entry->second.timeline.apply_event(EngineEvent::TurnStarted{"thr", "turn-1"});
      ws.current_session_ = "thr";
      return 0;
    });
  }
  void confirm(const std::string& id) {
    with_workspace([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.confirm_model_switch(id, window, cx);
      return 0;
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
  bool prompt_open() {
    return with_workspace([](Workspace&, toolkit::Window& window, Workspace::Cx&) {
      return widgets::has_prompt(window);
    });
  }
  std::string chosen() {
    return with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      return ws.chosen_models_[EngineKind::Core];
    });
  }
  std::optional<Notice> notice() {
    return with_workspace(
        [](Workspace& ws, toolkit::Window&, Workspace::Cx&) { return ws.notice_; });
  }
  void click_answer(std::size_t index) {
    const toolkit::ElementRecord* button =
        with_workspace([&](Workspace&, toolkit::Window& window, Workspace::Cx&) {
          return window.find_element({"prompt-answer", index});
        });
    ASSERT_NE(button, nullptr);
    const toolkit::Bounds b = button->bounds;
    app_.simulate_click(*handle_, {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2});
    app_.run_until_parked();
    app_.draw_windows();
  }
};

TEST_F(ModelSwitchTest, TheAnswersApplyStopAndSwitchOrKeepTheModel) {
  // Escape closes the question without an answer.
  constexpr std::size_t DISMISS = 99;
  struct Case {
    std::size_t answer;
    std::string model;
    bool notified;
  } cases[] = {{0, "b", true}, {1, "b", true}, {2, "a", false}, {DISMISS, "a", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      ws.chosen_models_[EngineKind::Core] = "a";
      ws.notice_.reset();
      return 0;
    });
    confirm("b");
    ASSERT_TRUE(prompt_open());
    EXPECT_EQ(chosen(), "a") << "nothing changes before the answer";
    if (c.answer == DISMISS) {
      app_.simulate_keystroke(*handle_, "escape");
      app_.run_until_parked();
      app_.draw_windows();
    } else {
      click_answer(c.answer);
    }
    EXPECT_FALSE(prompt_open());
    EXPECT_EQ(chosen(), c.model);
    if (c.notified) {
      ASSERT_TRUE(notice());
      EXPECT_EQ(notice()->text, model_switched_notice("Beta"));
    } else {
      EXPECT_FALSE(notice());
    }
  }
}

TEST_F(ModelSwitchTest, NoQuestionForTheCurrentModelOrAnIdleSession) {
  confirm("a");
  EXPECT_FALSE(prompt_open()) << "the model already in use";
  EXPECT_EQ(chosen(), "a");

  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    ws.sessions_.at("thr").timeline.apply_event(EngineEvent::TurnCompleted{"thr", "turn-1"});
    return 0;
  });
  confirm("b");
  EXPECT_FALSE(prompt_open()) << "no turn runs";
  EXPECT_EQ(chosen(), "b");
  EXPECT_FALSE(notice());
}

}  // namespace
}  // namespace kestrov_ide::workspace

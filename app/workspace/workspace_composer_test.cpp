#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/workspace/testing_workspace.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"
#include "widgets/testing_typing.h"

namespace kestrov_ide::workspace::composer_popups {
namespace {

using namespace std::chrono_literals;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;

// A window of its own drawing the composer's popups and input block as the chat area does:
// the desk inputs first, then the popups, the keys and the input block.
struct ComposerTestHost {
  toolkit::WeakEntity<Workspace> workspace;
  toolkit::Subscription redraw;

  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<ComposerTestHost>& cx) {
    auto area = workspace.update(cx.app(), [&](Workspace& ws, Workspace::Cx& wcx) {
      ws.sync_desk_inputs(window, wcx);
      ChatAreaValues values;
      values.composer_text = ws.composer_text(wcx);
      toolkit::Div& column = toolkit::div().id("composer-area").flex().flex_col().w_full();
      column.child(ws.render_slash_popup(values, window, wcx))
          .child(ws.render_mention_popup(values, window, wcx));
      ws.attach_composer_keys(column, window, wcx);
      column.child(ws.render_input_block(values, window, wcx));
      return toolkit::AnyElement(column);
    });
    return area ? *area : toolkit::AnyElement(toolkit::div());
  }
};

// The main window on a project folder with the core as its engine, its composer also drawn
// in a host window where the test types.
class WorkspaceComposerTest : public testing::ProjectWorkspaceTest {
 protected:
  WorkspaceComposerTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {}
  ~WorkspaceComposerTest() override {
    host_.reset();
    kestrov_kernel::UI_ENGLISH = english_;
  }

  void open(std::vector<std::string> steps) {
    if (!steps.empty()) {
      steps.insert(steps.begin(), testing::HANDSHAKE);
      make_core(steps);
    }
    open_window(start_in(project()));
    with([&](Workspace& ws, Workspace::Cx&) {
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = project();
    });
    if (core_) {
      ASSERT_TRUE(app_.run_until([&] {
        return with([](Workspace& ws, Workspace::Cx&) {
          return ws.core_status_ && ws.core_status_->get_if<CoreStatus::Running>() != nullptr;
        });
      }));
    }
    auto entity = with([](Workspace&, Workspace::Cx& cx) { return cx.entity(); });
    host_ = app_.open_window<ComposerTestHost>([entity](toolkit::Window&, toolkit::App& app) {
      return app.new_entity<ComposerTestHost>([&](toolkit::Context<ComposerTestHost>& cx) {
        ComposerTestHost host{entity.downgrade(), {}};
        host.redraw =
            cx.observe(entity, [](ComposerTestHost&, toolkit::Entity<Workspace>,
                                  toolkit::Context<ComposerTestHost>& cx) { cx.notify(); });
        return host;
      });
    });
    // The composer's input takes the focus in the host window.
    (void)host_->update(app_, [&](ComposerTestHost&, toolkit::Window& window,
                                  toolkit::Context<ComposerTestHost>& cx) {
      (void)entity.update(cx.app(), [&](Workspace& ws, Workspace::Cx& wcx) {
        ws.set_composer_text("", window, wcx);
      });
    });
    settle();
  }

  void settle() {
    app_.run_until_parked();
    app_.draw_windows();
  }
  void play(std::string_view steps) {
    widgets::play_steps(app_, *host_, steps);
    settle();
  }
  const toolkit::ElementRecord* find(const toolkit::ElementId& id) {
    return *host_->update(
        app_, [&](ComposerTestHost&, toolkit::Window& window, toolkit::Context<ComposerTestHost>&) {
          return window.find_element(id);
        });
  }
  std::string text() {
    return with([](Workspace& ws, Workspace::Cx& cx) { return ws.composer_text(cx); });
  }
  std::string picked() {
    return with([](Workspace& ws, Workspace::Cx&) {
      const slash::SlashCommand* command = ws.slash_popup_.picked_slash_command;
      return command ? std::string(command->name) : std::string();
    });
  }
  std::vector<std::string> attachment_labels() {
    return with([](Workspace& ws, Workspace::Cx&) {
      std::vector<std::string> labels;
      for (const ComposerAttachment& attachment : ws.attachments_)
        labels.push_back(attachment.label);
      return labels;
    });
  }

  std::optional<toolkit::WindowHandle<ComposerTestHost>> host_;

 private:
  bool english_;
};

TEST_F(WorkspaceComposerTest, EnterOnTheSlashPopupPutsTheChipAndBackspaceTakesItOff) {
  open({});
  play("'/sta");
  ASSERT_NE(find("composer-slash-popup"), nullptr);
  EXPECT_EQ(find({"slash-opt", 0})->text.substr(0, 7), "/status");

  play("enter");
  EXPECT_EQ(picked(), "status") << "Enter attaches the command and sends nothing";
  EXPECT_EQ(text(), "");
  EXPECT_EQ(find("composer-slash-popup"), nullptr);
  ASSERT_NE(find("composer-picked-hint"), nullptr);
  EXPECT_EQ(find("composer-picked-hint")->text, "Press Enter to run /status · Backspace to remove");

  // A blank keeps the hint; Backspace deletes it first, the chip goes with the next one.
  play("'_");
  EXPECT_NE(find("composer-picked-hint"), nullptr);
  play("'x");
  EXPECT_EQ(find("composer-picked-hint"), nullptr);
  play("backspace backspace");
  EXPECT_EQ(picked(), "status");
  EXPECT_EQ(text(), "");
  play("backspace");
  EXPECT_EQ(picked(), "");
  EXPECT_EQ(find("composer-picked-slash"), nullptr);

  // Sending with a picked command keeps it and the text: running commands comes later.
  play("'/mod tab 'gpt");
  EXPECT_EQ(picked(), "model");
  play("enter");
  EXPECT_EQ(picked(), "model");
  EXPECT_EQ(text(), "gpt");
}

TEST_F(WorkspaceComposerTest, EscapeHidesThePopupForThatTextOnly) {
  open({});
  play("'/re down down");
  EXPECT_EQ(
      with([](Workspace& ws, Workspace::Cx&) { return ws.slash_popup_.slash_popup_selected; }), 2u);
  play("escape");
  EXPECT_EQ(find("composer-slash-popup"), nullptr);
  EXPECT_EQ(text(), "/re") << "Escape only hid the popup";
  play("'v");
  ASSERT_NE(find("composer-slash-popup"), nullptr);
  EXPECT_EQ(
      with([](Workspace& ws, Workspace::Cx&) { return ws.slash_popup_.slash_popup_selected; }), 0u);
  play("backspace");
  EXPECT_NE(find("composer-slash-popup"), nullptr) << "the edit forgot the dismissal";
}

TEST_F(WorkspaceComposerTest, OnlyEscapesNothingElseTookCountTowardsARewind) {
  open({});
  auto escape_noted = [&] {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.last_escape_at_.has_value(); });
  };
  play("'/sta enter escape");
  EXPECT_EQ(picked(), "") << "Escape on an empty composer took the chip off";
  EXPECT_FALSE(escape_noted()) << "and so does not count";
  play("escape");
  EXPECT_TRUE(escape_noted());
  play("backspace");
  EXPECT_FALSE(escape_noted()) << "any other key forgets it";
}

TEST_F(WorkspaceComposerTest, MentionSearchWaitsForTypingToPauseAndAttachesThePick) {
  open({
      R"({"recv": {"method": "skills/list"}, "as": "skills"})",
      R"({"answer": "skills", "result": {"data": [{"skills": [)"
      R"({"name": "deploy", "path": "/s/deploy", "description": "Ship it"},)"
      R"({"name": "draft", "path": "/s/draft", "enabled": false}]}]}})",
      R"({"recv": {"method": "fuzzyFileSearch"}, "as": "search"})",
      R"({"answer": "search", "result": {"files": [)"
      R"({"root": "/p", "path": "src/dep.rs", "file_name": "dep.rs"}]}})",
      R"({"recv": {"method": "never"}})",
  });
  play("'fix_@d");
  app_.advance_clock(100ms);
  play("'e");
  app_.advance_clock(100ms);
  play("'p");
  ASSERT_NE(find("composer-mention-popup"), nullptr);
  EXPECT_NE(find("mention-searching"), nullptr) << "the search waits for a pause";
  app_.advance_clock(120ms);
  // The fake core answers the first search it gets: it must be the one for "dep".
  ASSERT_TRUE(app_.run_until([&] {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.mentions_.files_query() == "dep"; });
  }));
  settle();
  ASSERT_NE(find({"mention-row", 0}), nullptr);
  EXPECT_EQ(find({"mention-row", 0})->text.substr(0, 6), "dep.rs");
  ASSERT_NE(find({"mention-row", 1}), nullptr);
  EXPECT_EQ(find({"mention-row", 1})->text.substr(0, 6), "deploy");
  EXPECT_EQ(find({"mention-row", 2}), nullptr) << "a disabled skill is never offered";

  // ↓ then Enter picks the skill: the mention goes from the text and the skill is attached.
  play("down enter");
  EXPECT_EQ(text(), "fix ");
  EXPECT_EQ(attachment_labels(), std::vector<std::string>{"skill:deploy"});
  EXPECT_EQ(find("composer-mention-popup"), nullptr);

  // Escape closes the popup for this text; the next character opens it again.
  play("'@d");
  ASSERT_NE(find("composer-mention-popup"), nullptr);
  play("escape");
  EXPECT_EQ(find("composer-mention-popup"), nullptr);
  play("'e");
  EXPECT_NE(find("composer-mention-popup"), nullptr);
}

TEST_F(WorkspaceComposerTest, ABareAtListsTheProjectFolderWithoutWhatGitIgnores) {
  std::filesystem::create_directories(project() / "src");
  std::filesystem::create_directories(project() / "build");
  std::ofstream(project() / "README.md") << "hi";
  std::ofstream(project() / ".gitignore") << "build/\n";
  ASSERT_EQ(std::system(("git -C '" + project().string() + "' init -q").c_str()), 0);
  open({});
  play("'@");
  ASSERT_TRUE(app_.run_until([&] {
    return with([](Workspace& ws, Workspace::Cx&) { return !ws.mentions_.files().empty(); });
  }));
  settle();
  std::vector<std::string> rows;
  for (std::size_t n = 0; const toolkit::ElementRecord* row = find({"mention-row", n}); ++n)
    rows.push_back(row->text);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].starts_with("src")) << rows[0];
  EXPECT_TRUE(rows[1].starts_with(".gitignore")) << rows[1];
  EXPECT_TRUE(rows[2].starts_with("README.md")) << rows[2];
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer_popups

#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/workspace/entries/entry_context.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/error_diagnosis.h"

// Entry renderers drawn in a test window: a timeline to fill, the expanded set, and actions
// that record what the buttons asked for.
namespace kestrov_ide::workspace::entries::testing {

struct RecordedActions {
  std::vector<std::pair<std::string, kestrov_ide_engine::protocol::ApprovalDecision>> answers;
  std::vector<std::pair<std::string, std::string>> copies;  // text, notice
  std::vector<std::string> copy_keys;
  std::vector<std::string> toggles;
  std::vector<std::string> opened;
  int not_available = 0;
  int changes_tab_shown = 0;
};

class EntryTest : public kit::testing::BuilderTest {
 protected:
  EntryTest() {
    actions_.answer_approval = [this](const kestrov_ide_engine::api::ApprovalRequest& request,
                                      kestrov_ide_engine::protocol::ApprovalDecision decision,
                                      toolkit::App&) {
      recorded_.answers.emplace_back(request.item_id, decision);
    };
    actions_.copy_text = [this](std::string key, std::string text, std::string notice,
                                toolkit::App&) {
      recorded_.copy_keys.push_back(std::move(key));
      recorded_.copies.emplace_back(std::move(text), std::move(notice));
    };
    actions_.copy_error_report = [this](const std::string& key, toolkit::App& app) {
      if (auto diagnosis = collect_error_diagnosis(context(app), key))
        recorded_.copies.emplace_back(error_report_text(*diagnosis), error_report_copied_notice());
    };
    actions_.toggle_expanded = [this](const std::string& key, toolkit::App&) {
      recorded_.toggles.push_back(key);
      if (!expanded_.erase(key)) expanded_.insert(key);
    };
    actions_.open_target = [this](std::string target, toolkit::App&) {
      recorded_.opened.push_back(std::move(target));
    };
    actions_.not_available = [this](toolkit::App&) { ++recorded_.not_available; };
    actions_.show_changes_tab = [this](toolkit::Window&, toolkit::App&) {
      ++recorded_.changes_tab_shown;
    };
  }

  EntryContext context(toolkit::App& app) const {
    return EntryContext{.app = app,
                        .timeline = timeline_,
                        .session_key = "session-1",
                        .chat_ai = chat_ai_,
                        .running = running_,
                        .core_engine = core_engine_,
                        .plan_mode = plan_mode_,
                        .text_size = 15,
                        .now_seconds = now_seconds_,
                        .expanded_keys = expanded_,
                        .actions = actions_,
                        .engine_kind = chat_ai_ ? kestrov_ide_engine::api::EngineKind::Chat
                                                : kestrov_ide_engine::api::EngineKind::Core,
                        .copied_key = copied_key_,
                        .project_folder = project_folder_};
  }

  // Draws the timeline's entry `key` through the dispatch, `width` px wide. Renderers get
  // the window being drawn (the page cannot be updated while it renders).
  void draw_entry(widgets::ThemeMode mode, std::string key, float width = 760,
                  Delivery delivery = Delivery::None) {
    widgets::set_theme_mode(app_, mode);
    show([this, key = std::move(key), delivery,
          width](toolkit::Window& window) -> toolkit::AnyElement {
      toolkit::Div& page =
          toolkit::div().id("page").flex().flex_row().items_start().w(toolkit::px(width));
      const TimelineEntry* entry = timeline_.entry(key);
      if (!entry) return page;
      return page.child(toolkit::div().w_full().child(
          render_timeline_entry(*entry, delivery, context(app_.app()), window)));
    });
    app_.run_until_parked();
    app_.draw_windows();
  }

  conversation::Timeline timeline_{"thread-1"};
  std::set<std::string, std::less<>> expanded_;
  EntryActions actions_;
  RecordedActions recorded_;
  std::optional<std::string_view> project_folder_;
  std::optional<std::string_view> copied_key_;
  bool chat_ai_ = false;
  bool running_ = false;
  bool core_engine_ = false;
  bool plan_mode_ = false;
  std::int64_t now_seconds_ = 1'800'000'000;
};

}  // namespace kestrov_ide::workspace::entries::testing

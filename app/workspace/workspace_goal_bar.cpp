// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates itself.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The goal of the shown core session: its bar above the composer, and the user's changes to
// it, kept here at once and sent to the local core.
#include <utility>

#include <fmt/format.h>

#include "app/kit/field.h"
#include "app/workspace/desk/goal/goal_bar.h"
#include "app/workspace/workspace.h"
#include "engine/core/core_client.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::timeline::GoalStatus;

void Workspace::send_goal_update(const std::string& key, std::optional<std::string> objective,
                                 std::optional<bool> paused, Cx& cx) {
  if (!core_) return;
  cx.spawn([core = core_, key, objective = std::move(objective), paused](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
      std::optional<kestrov_ide_engine::api::EngineError> error;
      // The update is a named local: g++ 12 mishandles aggregate temporaries in co_await.
      kestrov_ide_engine::core::GoalUpdate update;
      update.objective = std::move(objective);
      update.paused = paused;
      const bool set = update.objective || update.paused;
      if (set) {
        auto answer = co_await core->set_goal(key, std::move(update));
        if (!answer) error = answer.error();
      } else {
        auto answer = co_await core->clear_goal(key);
        if (!answer) error = answer.error();
      }
      if (!error) co_return;
      (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
        ws.show_notice(
            2,
            fmt::format(fmt::runtime(kestrov_kernel::tr("Không đổi được mục tiêu: {}",
                                                        "Could not change the goal: {}")),
                        error->text()),
            cx);
      });
    }).detach();
}

void Workspace::toggle_goal_pause(const std::string& key, GoalStatus shown, Cx& cx) {
  auto goal = goals_.find(key);
  if (goal == goals_.end()) return;
  const bool pause = shown != GoalStatus::Paused;
  goal->second.status = pause ? GoalStatus::Paused : GoalStatus::Active;
  cx.notify();
  send_goal_update(key, std::nullopt, pause, cx);
}

void Workspace::begin_goal_edit(const std::string& key, Cx& cx) {
  auto goal = goals_.find(key);
  if (goal == goals_.end()) return;
  goal_input_.update(cx,
                     [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
                       input.set_text(goal->second.objective, icx);
                     });
  goal_edit_session_ = key;
  cx.notify();
}

void Workspace::save_goal_edit(Cx& cx) {
  std::optional<std::string> key = std::exchange(goal_edit_session_, std::nullopt);
  if (!key) return;
  const std::string objective(kestrov_kernel::trim_unicode(goal_input_.read(cx).text()));
  cx.notify();
  // An empty objective closes the field and changes nothing.
  if (objective.empty()) return;
  if (auto goal = goals_.find(*key); goal != goals_.end()) goal->second.objective = objective;
  send_goal_update(*key, objective, std::nullopt, cx);
}

void Workspace::submit_goal(toolkit::Window&, Cx& cx) {
  save_goal_edit(cx);
}

void Workspace::cancel_goal_edit(Cx& cx) {
  goal_edit_session_.reset();
  cx.notify();
}

void Workspace::clear_goal(const std::string& key, Cx& cx) {
  goals_.erase(key);
  if (goal_edit_session_ == key) goal_edit_session_.reset();
  cx.notify();
  send_goal_update(key, std::nullopt, std::nullopt, cx);
}

toolkit::AnyElement Workspace::render_goal_bar(const ChatAreaValues& values, toolkit::Window&,
                                               Cx& cx) {
  if (!values.session_key || engine_kind_ != EngineKind::Core || remote_link_up_) return {};
  const std::string key = *values.session_key;
  auto found = goals_.find(key);
  if (found == goals_.end()) return {};
  const kestrov_ide_engine::timeline::ThreadGoal& goal = found->second;
  const GoalStatus shown = goal.status;
  toolkit::AnyElement field;
  if (goal_edit_session_ == key) field = kit::Field::create(goal_input_).compact();
  goal::GoalBarActions actions{
      .toggle_pause =
          cx.listener([key, shown](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                                   Cx& cx) { ws.toggle_goal_pause(key, shown, cx); }),
      .edit = cx.listener([key](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                                Cx& cx) { ws.begin_goal_edit(key, cx); }),
      .save = cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx& cx) {
        ws.save_goal_edit(cx);
      }),
      .cancel = cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                               Cx& cx) { ws.cancel_goal_edit(cx); }),
      .clear = cx.listener([key](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                                 Cx& cx) { ws.clear_goal(key, cx); }),
  };
  return goal::render_goal_bar(goal, field, std::move(actions), cx.app());
}

}  // namespace kestrov_ide::workspace

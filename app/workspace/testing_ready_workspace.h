#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/workspace/testing_workspace.h"
#include "kernel/bilingual.h"

// The main window whose scripted core, when a test makes one, has come up before the test
// goes on; texts in English unless a test switches.
namespace kestrov_ide::workspace::testing {

// The texts of the user's messages in a session's timeline, in order.
inline std::vector<std::string> user_message_texts(const SessionState& session) {
  std::vector<std::string> texts;
  for (const auto& entry : session.timeline.entries())
    if (const auto* item = entry.body.get_if<kestrov_ide_engine::timeline::TimelineItem>())
      if (const auto* user = item->get_if<kestrov_ide_engine::timeline::TimelineItem::User>())
        texts.push_back(user->text);
  return texts;
}

// A step of the fake core that keeps it running to the end.
inline constexpr const char* CORE_WAITS_FOR_EVER = R"({"recv": {"method": "never"}})";

class ReadyWorkspaceTest : public WorkspaceTest {
 protected:
  ReadyWorkspaceTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {}
  ~ReadyWorkspaceTest() override { kestrov_kernel::UI_ENGLISH = english_; }

  void open() {
    open_window(start_in(home_.path()));
    if (core_) {
      ASSERT_TRUE(app_.run_until([&] {
        return core_->status().get_if<kestrov_ide_engine::api::CoreStatus::Running>() != nullptr;
      }));
    }
  }
  // What `f(ws, cx)` returns.
  template <class F>
  auto get(F f) {
    return *with(f);
  }
  void handle(kestrov_ide_engine::api::EngineEvent event) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.handle_engine_event(std::move(event), cx);
      return 0;
    });
  }

 private:
  bool english_;
};

}  // namespace kestrov_ide::workspace::testing

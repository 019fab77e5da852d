#include <gtest/gtest.h>

#include <string>

#include "app/workspace/testing_workspace.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;

class SessionViewTest : public testing::ProjectWorkspaceTest {
 protected:
  // Draws the window with `kind` active and tells which of the page's parts are there.
  bool shown(EngineKind kind, const toolkit::ElementId& id, bool signed_in = false) {
    with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.engine_kind_ = kind;
      ws.chat_signed_in_ = signed_in;
      cx.notify();
    });
    app_.run_until_parked();
    app_.draw_windows();
    return with([&](Workspace&, toolkit::Window& window, Workspace::Cx&) {
      return window.find_element(id) != nullptr;
    });
  }
};

TEST_F(SessionViewTest, TheEngineDecidesBetweenTheSignInPageAndTheComposer) {
  open_window(start_in(project()));
  // Chat AI signed out: only the sign-in page, no composer.
  EXPECT_TRUE(shown(EngineKind::Chat, "chat-sign-in"));
  EXPECT_FALSE(shown(EngineKind::Chat, "composer-area"));
  // Signed in, or on the core: the session page with its composer under the start view.
  EXPECT_TRUE(shown(EngineKind::Chat, "composer-area", true));
  EXPECT_TRUE(shown(EngineKind::Core, "composer-area"));
  EXPECT_TRUE(shown(EngineKind::Core, "welcome"));
  EXPECT_FALSE(shown(EngineKind::Core, "chat-sign-in"));
}

TEST_F(SessionViewTest, ANewSessionOpensOneFreshTabAndShowsTheStartView) {
  open_window(start_in(project()));
  with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.engine_kind_ = EngineKind::Core;
    ws.current_session_ = "thread-1";
    ws.start_new_session(window, cx);
    const std::size_t tabs = ws.session_tabs_.tabs().size();
    EXPECT_FALSE(ws.current_session_.has_value());
    EXPECT_TRUE(ws.shows_start_view());
    // The fresh tab is still empty: a second new session keeps it.
    ws.start_new_session(window, cx);
    EXPECT_EQ(ws.session_tabs_.tabs().size(), tabs);
    const tabs::SessionTab* active = ws.session_tabs_.active();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->engine, static_cast<std::uint8_t>(EngineKind::Core));
    EXPECT_EQ(active->folder, ws.current_folder_->string());
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace

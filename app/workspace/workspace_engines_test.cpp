#include <gtest/gtest.h>

#include "app/workspace/testing_workspace.h"
#include "engine/api/engine.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;

class WorkspaceEnginesTest : public testing::WorkspaceTest {};

// Which engine serves each kind, and what a kind whose client is absent gets.
TEST_F(WorkspaceEnginesTest, EachKindGetsTheEngineThatServesItNow) {
  for (bool with_core : {false, true}) {
    SCOPED_TRACE(with_core);
    if (with_core) make_core({});
    open_window(start_in(home_.path()));
    with([&](Workspace& ws, Workspace::Cx&) {
      struct Case {
        EngineKind asked;
        EngineKind served;
      };
      for (Case c :
           {Case{EngineKind::Chat, EngineKind::Chat}, Case{EngineKind::Core, EngineKind::Core},
            // No Roverar client runs: the local core serves the harness.
            Case{EngineKind::Harness, EngineKind::Core}}) {
        auto engine = ws.engine_for(c.asked);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->kind(), c.served);
      }
    });
    if (!with_core) {
      auto engine =
          with([](Workspace& ws, Workspace::Cx&) { return ws.engine_for(EngineKind::Core); });
      auto listed = kestrov_kernel::await_on(io_, [&] { return (*engine)->list_models(); });
      ASSERT_TRUE(listed.has_value());
      ASSERT_FALSE(listed->has_value());
      EXPECT_EQ(listed->error().text(), "model list is not available in this engine");
    }
    handle_.reset();
  }
}

// A listed title wins over the one the conversation recorded; without either the session
// is a new one.
TEST_F(WorkspaceEnginesTest, ASessionTitleComesFromTheListThenTheConversation) {
  kestrov_kernel::ScopedUiLanguage english(true);
  open_window(start_in(home_.path()));
  with([](Workspace& ws, Workspace::Cx&) {
    ws.session_list_.push_back({.id = "listed", .title = "Fix the build"});
    ws.session_list_.push_back({.id = "untitled", .title = ""});
    EXPECT_EQ(ws.session_title("listed").first, "Fix the build");
    EXPECT_EQ(ws.session_title("untitled").first, "New Session");
    EXPECT_EQ(ws.session_title("unknown").first, "New Session");
    EXPECT_EQ(ws.session_title("unknown").second, std::nullopt);
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace

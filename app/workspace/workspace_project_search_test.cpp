#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>

#include "app/search/search_project.h"
#include "app/workspace/testing_workspace.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {
namespace {

// The window on a project with a few files; the search box's text is set before each search.
class ProjectSearchWorkspaceTest : public testing::ProjectWorkspaceTest {
 protected:
  ProjectSearchWorkspaceTest() {
    std::ofstream(project() / "a.txt") << "Hello world\nhello again\n";
    std::ofstream(project() / "b.txt") << "nothing here\n";
    open_window(start_in(project()));
  }

  void search(const std::string& text) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.project_search_input_.update(
          cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
            input.set_text(text, icx);
          });
      ws.run_project_search(window, cx);
      return 0;
    });
  }
  bool searching() {
    return with([](Workspace& ws, Workspace::Cx&) { return ws.searching_; });
  }
  bool wait_for_end() {
    return app_.run_until([&] { return !searching(); });
  }
  // The hits' line texts, or the failure text prefixed with "error: ", or "none".
  std::vector<std::string> shown() {
    return with([](Workspace& ws, Workspace::Cx&) {
      std::vector<std::string> out;
      if (!ws.search_results_) return std::vector<std::string>{"none"};
      if (const auto* error = std::get_if<std::string>(&*ws.search_results_))
        return std::vector<std::string>{"error: " + *error};
      for (const auto& hit : std::get<0>(*ws.search_results_)->hits) out.push_back(hit.snippet);
      return out;
    });
  }
};

TEST_F(ProjectSearchWorkspaceTest, TheOptionsShapeTheSearchAndEachToggleSearchesAgain) {
  search("hello");
  EXPECT_TRUE(searching());
  ASSERT_TRUE(wait_for_end());
  EXPECT_EQ(shown(), (std::vector<std::string>{"Hello world", "hello again"})) << "any case";

  with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.toggle_search_match_case(window, cx);
    return 0;
  });
  EXPECT_TRUE(searching());
  ASSERT_TRUE(wait_for_end());
  EXPECT_EQ(shown(), (std::vector<std::string>{"hello again"}));

  // A pattern that does not compile shows why in place of the hits.
  with([](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.toggle_search_regex(window, cx);
    return 0;
  });
  search("hel(lo");
  ASSERT_TRUE(wait_for_end());
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].starts_with("error: ")) << shown()[0];

  // No hits is an outcome, not a failure.
  search("absent");
  ASSERT_TRUE(wait_for_end());
  EXPECT_EQ(shown(), std::vector<std::string>{});
}

TEST_F(ProjectSearchWorkspaceTest, OnlyTheNewestSearchIsShownAndAnEmptyOneClears) {
  search("nothing");
  const auto first = with([](Workspace& ws, Workspace::Cx&) { return ws.search_cancel_; });
  search("again");
  EXPECT_TRUE(first->load()) << "the first search was told to stop";
  EXPECT_TRUE(searching());
  ASSERT_TRUE(wait_for_end());
  EXPECT_EQ(shown(), std::vector<std::string>{"hello again"});

  // Clearing the box ends a running search and its results at once.
  search("world");
  search("");
  EXPECT_FALSE(searching());
  EXPECT_EQ(shown(), std::vector<std::string>{"none"});
  app_.run_until_parked();
  EXPECT_EQ(shown(), std::vector<std::string>{"none"}) << "the ended search's hits never show";

  // Without a project nothing starts.
  with([](Workspace& ws, Workspace::Cx&) {
    ws.current_folder_.reset();
    return 0;
  });
  search("hello");
  EXPECT_FALSE(searching());
}

}  // namespace
}  // namespace kestrov_ide::workspace

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/workspace/testing_workspace.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;
namespace api = kestrov_ide_engine::api;
using Item = kestrov_ide_engine::timeline::TimelineItem;

// The window on a project with the session "s" shown; commands print into its timeline.
class PreviewAddressesWorkspaceTest : public testing::ProjectWorkspaceTest {
 protected:
  PreviewAddressesWorkspaceTest() {
    open_window(start_in(project()));
    with([](Workspace& ws, Workspace::Cx&) {
      ws.sessions_.emplace("s", SessionState("s"));
      ws.current_session_ = "s";
      return 0;
    });
  }

  // A finished command entry printing `output`.
  void command_prints(const std::string& output) {
    with([&](Workspace& ws, Workspace::Cx&) {
      auto& timeline = ws.sessions_.at("s").timeline;
      timeline.apply_event(api::EngineEvent::ItemUpdated{
          .item = Item{Item::Command{.command = "npm run dev", .output = output}},
          .thread_id = timeline.thread_id(),
          .turn_id = "t",
          .item_id = "c" + std::to_string(++commands_),
          .completed = true});
      return 0;
    });
  }
  std::vector<std::string> candidates() {
    return with([](Workspace& ws, Workspace::Cx& cx) { return ws.preview_candidates(cx); });
  }

  int commands_ = 0;
};

TEST_F(PreviewAddressesWorkspaceTest, NewestAddressesFirstEachOnceAtMostSix) {
  std::ofstream(project() / "index.html") << "<p>hi</p>";
  const std::string index = "file://" + (project() / "index.html").string();
  command_prints("Local: http://localhost:3000/\nLocal: http://localhost:3000/\n");
  EXPECT_EQ(candidates(), (std::vector<std::string>{"http://localhost:3000/", index}))
      << "an address printed twice is offered once; the folder's page comes last";

  app_.advance_clock(2s);
  command_prints("ready on http://127.0.0.1:5173 and http://127.0.0.1:5174");
  EXPECT_EQ(candidates(),
            (std::vector<std::string>{"http://127.0.0.1:5174", "http://127.0.0.1:5173",
                                      "http://localhost:3000/", index}));

  app_.advance_clock(2s);
  command_prints(
      "http://localhost:1 http://localhost:2 http://localhost:3 http://localhost:4 "
      "http://localhost:5 http://localhost:6 http://localhost:7 http://localhost:8");
  const std::vector<std::string> six = candidates();
  EXPECT_EQ(six, (std::vector<std::string>{"http://localhost:8", "http://localhost:7",
                                           "http://localhost:6", "http://localhost:5",
                                           "http://localhost:4", "http://localhost:3"}))
      << "eight new addresses push the older ones and the folder's page out";
}

TEST_F(PreviewAddressesWorkspaceTest, TheListIsKeptForASecondAndAHalf) {
  command_prints("http://localhost:3000");
  EXPECT_EQ(candidates(), std::vector<std::string>{"http://localhost:3000"});
  // A page appearing on disk is no timeline change: the kept list stands until it is old.
  std::ofstream(project() / "index.html") << "<p>hi</p>";
  app_.advance_clock(1s);
  EXPECT_EQ(candidates().size(), 1u);
  app_.advance_clock(600ms);
  EXPECT_EQ(candidates().size(), 2u);

  // Another session is another list.
  with([](Workspace& ws, Workspace::Cx&) {
    ws.current_session_.reset();
    return 0;
  });
  EXPECT_EQ(candidates(),
            std::vector<std::string>{"file://" + (project() / "index.html").string()});
}

TEST_F(PreviewAddressesWorkspaceTest, EnterOpensTheNormalizedAddressAndLeavesItInTheField) {
  // A stand-in for the desktop's opener that records what it was asked to open.
  kestrov_kernel::TempDir bin;
  const std::filesystem::path opened = bin.path() / "opened.txt";
  {
    std::ofstream script(bin.path() / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
  }
  std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
  const std::string search_path = bin.path().string() + ":/usr/bin:/bin";
  kestrov_kernel::ScopedEnv path({{"PATH", search_path.c_str()}});

  auto enter = [&](const std::string& typed) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.preview_address_input_.update(
          cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
            input.set_text(typed, icx);
          });
      ws.open_preview_address(std::nullopt, window, cx);
      return 0;
    });
  };
  auto field = [&] {
    return with(
        [](Workspace& ws, Workspace::Cx& cx) { return ws.preview_address_input_.read(cx).text(); });
  };
  auto opened_lines = [&] {
    std::ifstream in(opened);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };

  enter("5173");
  EXPECT_EQ(field(), "http://localhost:5173");
  ASSERT_TRUE(app_.run_until([&] { return opened_lines().size() == 1; }));
  EXPECT_EQ(opened_lines()[0], "http://localhost:5173");

  // Nothing that makes an address opens, and the typed text stays.
  enter("javascript:alert(1)");
  EXPECT_EQ(field(), "javascript:alert(1)");
  app_.run_until_parked();
  EXPECT_EQ(opened_lines().size(), 1u);
}

}  // namespace
}  // namespace kestrov_ide::workspace

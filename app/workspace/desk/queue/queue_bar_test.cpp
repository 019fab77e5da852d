#include "app/workspace/desk/queue/queue_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"

namespace kestrov_ide::workspace::desk {
namespace {

using kestrov_ide_engine::api::EngineKind;
using prompt::QueuedPrompt;

TEST(QueueBarRows, ThePreviewIsTheFirstLineOrTheAttachmentNames) {
  EXPECT_EQ(queued_prompt_preview({.text = "fix the build\r\nthen test"}), "fix the build");
  EXPECT_EQ(queued_prompt_preview({.attachments = {{.label = "a.png", .path = "/a.png"},
                                                   {.label = "b.txt", .path = "/b"}}}),
            "a.png, b.txt");
}

class QueueBarTest : public kit::testing::BuilderTest {
 protected:
  void draw_bar(bool running) {
    draw(widgets::ThemeMode::Light, [this, running](toolkit::App& app) {
      std::vector<const QueuedPrompt*> waiting;
      for (const QueuedPrompt& p : prompts_) waiting.push_back(&p);
      QueueBarActions actions{
          .move =
              [this](std::uint64_t n, int step, toolkit::App&) {
                moves_.push_back({n, step});
              },
          .steer = [this](std::uint64_t n, toolkit::App&) { steered_.push_back(n); },
          .remove = [this](std::uint64_t n, toolkit::App&) { removed_.push_back(n); },
      };
      return toolkit::AnyElement(render_queue_bar(waiting, running, actions, app));
    });
  }
  bool has(const char* name, std::uint64_t n) {
    return window().find_element(toolkit::ElementId(name, n)) != nullptr;
  }
  void click(const char* name, std::uint64_t n) { click_centre(toolkit::ElementId(name, n)); }
  std::vector<QueuedPrompt> prompts_ = {
      {.session_key = "s", .text = "one", .number = 5, .engine = EngineKind::Core},
      {.session_key = "s", .text = "two", .number = 8, .engine = EngineKind::Chat},
  };
  std::vector<std::pair<std::uint64_t, int>> moves_;
  std::vector<std::uint64_t> steered_;
  std::vector<std::uint64_t> removed_;
};

TEST_F(QueueBarTest, RowsOfferUpBelowTheFirstAndSteerOnlyForACorePromptMidTurn) {
  draw_bar(true);
  EXPECT_NE(window().find_element("composer-queue-bar"), nullptr);
  EXPECT_FALSE(has("queue-up", 5));
  EXPECT_TRUE(has("queue-up", 8));
  EXPECT_TRUE(has("queue-down", 5));
  EXPECT_TRUE(has("steer-queued-now", 5));
  EXPECT_FALSE(has("steer-queued-now", 8));  // a Chat AI prompt waits for the turn's end

  click("queue-up", 8);
  click("queue-down", 5);
  click("steer-queued-now", 5);
  click("remove-queued", 8);
  EXPECT_EQ(moves_, (std::vector<std::pair<std::uint64_t, int>>{{8, -1}, {5, 1}}));
  EXPECT_EQ(steered_, (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(removed_, (std::vector<std::uint64_t>{8}));

  draw_bar(false);
  EXPECT_FALSE(has("steer-queued-now", 5));
}

}  // namespace
}  // namespace kestrov_ide::workspace::desk

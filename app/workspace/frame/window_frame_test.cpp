#include "app/workspace/frame/window_frame.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kernel/bilingual.h"
#include "toolkit/element/element_test_support.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace::frame {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::ElementId;
using toolkit::Point;
using toolkit::px;
using toolkit::Window;

// Slots that fill each region with a box named after it and write down what they were
// asked, in order.
class RecordingSlots : public FrameSlots {
 public:
  std::vector<std::string> calls;
  bool overlays = false;
  std::optional<float> workbench_width;
  std::optional<bool> workbench_floating;
  std::optional<bool> title_workbench_shown;
  std::vector<std::size_t> clicked_layers;

  void prepare_desk(Window&, App&) override { calls.push_back("prepare_desk"); }
  AnyElement title_bar_content(Window&, App&, bool shown, float) override {
    calls.push_back("title");
    title_workbench_shown = shown;
    return fill("title-content");
  }
  AnyElement sidebar(Window&, App&, float) override { return record("sidebar"); }
  AnyElement session_view(Window&, App&) override { return record("session"); }
  AnyElement desk_page(Window&, App&, std::uint8_t page) override {
    return record("page-" + std::to_string(page));
  }
  AnyElement desk_overlay(Window&, App&, std::uint8_t kind) override {
    return record("desk-overlay-" + std::to_string(kind));
  }
  AnyElement file_view(Window&, App&) override { return record("file"); }
  AnyElement workbench(Window&, App&, float width, bool floating) override {
    workbench_width = width;
    workbench_floating = floating;
    return record("bench");
  }
  AnyElement terminal_panel(Window&, App&) override {
    calls.push_back("terminal");
    return toolkit::div().id("slot-terminal").h(px(200)).w_full();
  }
  AnyElement terminal_bar(Window&, App&) override {
    return toolkit::div().id("terminal-bar").h(px(32)).w_full();
  }
  AnyElement status_items(Window&, App&) override {
    return toolkit::div().id("status-extra").child("main");
  }
  AnyElement overlay(Window&, App&, OverlayLayer layer) override {
    if (!overlays) return {};
    const auto index = static_cast<std::size_t>(layer);
    return toolkit::div()
        .id(ElementId("layer", index))
        .absolute()
        .inset(px(0))
        .on_click([this, index](const toolkit::ClickEvent&, Window&, App&) {
          clicked_layers.push_back(index);
        });
  }

 private:
  AnyElement fill(std::string name) {
    return toolkit::div().id(ElementId("slot-" + name)).size_full();
  }
  AnyElement record(std::string name) {
    calls.push_back(name);
    return fill(std::move(name));
  }
};

// The frame over a window of a given size, drawn from `inputs_` and `slots_`.
class WindowFrameTest : public toolkit::ElementTest {
 protected:
  WindowFrameTest() {
    inputs_.layout.project_open = true;
    inputs_.status.version = "1.0.32";
    handlers_.set_side_width = [this](float width, Window&, App&) {
      side_widths_.push_back(width);
    };
    handlers_.toggle_workbench = [this](const toolkit::ClickEvent&, Window&, App&) { ++toggles_; };
    handlers_.dismiss_notice = [this](const toolkit::ClickEvent&, Window&, App&) { ++dismissals_; };
  }
  void draw(toolkit::Size size = {1400, 900}) {
    if (page_ && window().size() != size) {
      app_.window(*page_).simulate_resize({{0, 0}, size});
      app_.run_until_parked();
    }
    show(
        [this](Window& window) -> AnyElement {
          slots_.calls.clear();
          return render_frame(inputs_, slots_, handlers_, window, app_);
        },
        size);
  }
  bool has(const ElementId& id) { return window().find_element(id) != nullptr; }
  // Where the element comes in paint order.
  std::size_t paint_index(const ElementId& id) {
    auto records = window().element_records();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].id == id) return i;
    throw std::runtime_error("not painted: " + id.name);
  }
  Point middle(const ElementId& id) {
    toolkit::Bounds b = bounds(id);
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }

  FrameInputs inputs_;
  RecordingSlots slots_;
  FrameHandlers handlers_;
  std::vector<float> side_widths_;
  int toggles_ = 0;
  int dismissals_ = 0;
};

TEST_F(WindowFrameTest, RegionsStackFromTheTitleBarToTheStatusBar) {
  draw();
  EXPECT_EQ(bounds("title-bar"), (toolkit::Bounds{{0, 0}, {1400, 44}}));
  EXPECT_EQ(bounds("status-bar"), (toolkit::Bounds{{0, 900 - 28}, {1400, 28}}));
  EXPECT_EQ(bounds("body").origin.y, 44);
  EXPECT_EQ(bounds("body").size.height, 900 - 44 - 28);
  EXPECT_TRUE(has("slot-title-content"));
  EXPECT_FALSE(has("terminal-slot")) << "no terminal is shown";

  // A terminal docked at the bottom takes its height from the body; hidden, its bar
  // stays under the desk while a project is open.
  struct Case {
    const char* what;
    bool shown, bottom, project;
    const char* region;
    float height;
  };
  const Case cases[] = {
      {"shown at the bottom", true, true, true, "terminal-slot", 200},
      {"shown at the bottom, no project", true, true, false, "terminal-slot", 200},
      {"hidden at the bottom", false, true, true, "terminal-bar", 32},
      {"hidden at the bottom, no project", false, true, false, nullptr, 0},
      {"shown at the side", true, false, true, nullptr, 0},
      {"hidden at the side", false, false, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inputs_.layout.terminal_shown = c.shown;
    inputs_.layout.terminal_docked_bottom = c.bottom;
    inputs_.layout.project_open = c.project;
    draw();
    const std::string region = c.region ? c.region : "";
    EXPECT_EQ(has("terminal-slot"), region == "terminal-slot");
    EXPECT_EQ(has("terminal-bar"), region == "terminal-bar");
    EXPECT_EQ(bounds("body").size.height, 900 - 44 - 28 - c.height);
    if (c.region) {
      EXPECT_EQ(bounds(c.region), (toolkit::Bounds{{0, 900 - 28 - c.height}, {1400, c.height}}));
    }
  }
}

TEST_F(WindowFrameTest, TheBodySplitsByTheLayoutRule) {
  struct Case {
    const char* what;
    float window;
    PanelWidths widths;
    bool forced;
    float side, desk, bench;
    bool floating;
  };
  const Case cases[] = {
      {"wide, nothing stored", 1400, {}, false, 280, 704, 400, false},
      {"stored widths",
       1600,
       {.side_width = 320, .right_split_width = 500},
       false,
       320,
       764,
       500,
       false},
      {"sidebar folded", 1100, {.side_hidden = true}, false, 8, 676, 400, false},
      {"narrow: no workbench", 1100, {}, false, 280, 820, 0, false},
      {"narrow, forced: floating", 1100, {}, true, 280, 820, 804, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inputs_.layout.widths = c.widths;
    inputs_.layout.workbench_forced = c.forced;
    slots_.workbench_width.reset();
    draw({c.window, 800});
    const ElementId side = c.widths.side_hidden ? "side-strip" : "sidebar";
    EXPECT_FLOAT_EQ(bounds(side).size.width, c.side);
    EXPECT_EQ(has("slot-sidebar"), !c.widths.side_hidden);
    EXPECT_FLOAT_EQ(bounds("desk").origin.x, c.side);
    EXPECT_FLOAT_EQ(bounds("desk").size.width, c.desk);
    EXPECT_EQ(*slots_.title_workbench_shown, c.bench > 0);
    if (c.bench == 0) {
      EXPECT_FALSE(has("workbench"));
      EXPECT_FALSE(slots_.workbench_width.has_value());
      continue;
    }
    EXPECT_FLOAT_EQ(bounds("workbench").size.width, c.bench);
    EXPECT_FLOAT_EQ(bounds("workbench").origin.x, c.window - c.bench);
    EXPECT_EQ(slots_.workbench_width, c.bench);
    EXPECT_EQ(slots_.workbench_floating, c.floating);
  }
}

TEST_F(WindowFrameTest, TheDividerWritesTheSidebarWidthWithinItsLimits) {
  draw();
  // The handle lies over the sidebar's right edge, inside its 1-px border.
  const Point edge = middle("side-divider");
  EXPECT_NEAR(edge.x, 279, 0.01);
  auto drag_by = [&](float dx) {
    using toolkit::MouseButton;
    using toolkit::MouseEvent;
    using toolkit::MouseEventKind;
    const Point to{edge.x + dx, edge.y};
    app_.simulate_mouse(*page_, MouseEventKind::Down, MouseEvent{edge, MouseButton::Left, 1, {}});
    app_.simulate_mouse(*page_, MouseEventKind::Move, MouseEvent{to, MouseButton::Left, 1, {}});
    app_.simulate_mouse(*page_, MouseEventKind::Up, MouseEvent{to, MouseButton::Left, 1, {}});
    float written = side_widths_.back();
    side_widths_.clear();
    return written;
  };
  EXPECT_FLOAT_EQ(drag_by(50), 330);
  EXPECT_FLOAT_EQ(drag_by(600), 1400.0f / 3) << "at most a third of the window";
  EXPECT_FLOAT_EQ(drag_by(-240), 200) << "never narrower than 200";
}

TEST_F(WindowFrameTest, TheDeskCentreShowsWhatThePageAndOverlaySay) {
  struct Case {
    std::uint8_t overlay, page;
    bool split, file;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {0, 0, false, false, {"session"}},
      {0, 9, false, false, {"page-9"}},
      {0, 9, true, false, {"session", "page-9"}},
      {0, 0, true, false, {"session"}},
      {0, 9, false, true, {"file"}},
      {10, 9, true, true, {"desk-overlay-10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "overlay " << int(c.overlay) << ", page " << int(c.page)
                                    << ", split " << c.split << ", file " << c.file);
    inputs_.desk_overlay = c.overlay;
    inputs_.layout.desk_page = c.page;
    inputs_.layout.desk_split = c.split;
    inputs_.layout.editor_file_open = c.file;
    draw();
    std::vector<std::string> shown;
    for (const std::string& call : slots_.calls)
      if (call != "prepare_desk" && call != "title" && call != "sidebar" && call != "bench")
        shown.push_back(call);
    EXPECT_EQ(shown, c.shown);
    if (c.shown.size() == 2) {
      EXPECT_LT(bounds(ElementId("slot-" + c.shown[0])).origin.x,
                bounds(ElementId("slot-" + c.shown[1])).origin.x);
    }
  }
}

TEST_F(WindowFrameTest, TheDeskIsPreparedBeforeAnythingIsBuilt) {
  draw();
  ASSERT_FALSE(slots_.calls.empty());
  EXPECT_EQ(slots_.calls.front(), "prepare_desk");
  EXPECT_EQ(std::count(slots_.calls.begin(), slots_.calls.end(), "prepare_desk"), 1);
}

TEST_F(WindowFrameTest, LayersStackInTheirOrderUnderTheNoticeAndThePrompt) {
  slots_.overlays = true;
  inputs_.notice_text = "Could not list the sessions";
  draw();
  std::vector<std::size_t> order;
  for (OverlayLayer layer : OVERLAY_ORDER)
    order.push_back(paint_index(ElementId("layer", static_cast<std::size_t>(layer))));
  order.push_back(paint_index("notice"));
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_LT(paint_index("status-bar"), order.front()) << "every layer lies over the content";
  // A click goes through the layers from the top down.
  app_.simulate_click(*page_, {700, 300});
  EXPECT_EQ(slots_.clicked_layers, (std::vector<std::size_t>{7, 6, 5, 4, 3, 2, 1, 0}));
  slots_.clicked_layers.clear();
  app_.simulate_click(*page_, middle("notice-dismiss"));
  EXPECT_EQ(dismissals_, 1);
  EXPECT_TRUE(slots_.clicked_layers.empty()) << "the notice lies over every layer";

  auto asked = widgets::prompt(window(), {widgets::PromptLevel::Info, "Discard?", {}, {"OK"}});
  ASSERT_TRUE(asked.has_value());
  redraw();
  ASSERT_TRUE(widgets::has_prompt(window()));
  app_.simulate_click(*page_, middle("notice-dismiss"));
  EXPECT_EQ(dismissals_, 1) << "the prompt covers the notice";
}

TEST_F(WindowFrameTest, TheNoticeShowsUntilClosed) {
  draw();
  EXPECT_FALSE(has("notice"));
  inputs_.notice_kind = 2;
  inputs_.notice_text = "Could not undo: disk full";
  draw();
  EXPECT_EQ(element("notice").text, "Could not undo: disk full");
  EXPECT_LT(bounds("notice").origin.y + bounds("notice").size.height,
            bounds("status-bar").origin.y);
  app_.simulate_click(*page_, middle("notice-dismiss"));
  EXPECT_EQ(dismissals_, 1);
}

TEST_F(WindowFrameTest, TheStatusBarSpeaksTheUiLanguage) {
  struct Case {
    bool english;
    const char* engine;
    const char* turns;
  };
  const Case cases[] = {
      {true, "Core ready", "2/6 turns running"},
      {false, "Lõi sẵn sàng", "2/6 lượt đang chạy"},
  };
  const bool saved = kestrov_kernel::UI_ENGLISH.load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english ? "English" : "Vietnamese");
    kestrov_kernel::UI_ENGLISH = c.english;
    inputs_.status.engine =
        engine_status_label({.core = kestrov_ide_engine::api::CoreStatus::Running{}});
    inputs_.status.running_turns = 2;
    draw();
    EXPECT_EQ(element("status-engine").text, c.engine);
    EXPECT_EQ(element("status-turns").text, c.turns);
    EXPECT_EQ(element("status-version").text, "v1.0.32");
    EXPECT_EQ(element("status-extra").text, "main");
    EXPECT_LT(bounds("status-extra").origin.x, bounds("status-turns").origin.x);
    EXPECT_LT(bounds("status-turns").origin.x, bounds("status-workbench").origin.x);
    EXPECT_LT(bounds("status-workbench").origin.x, bounds("status-version").origin.x);
  }
  kestrov_kernel::UI_ENGLISH = saved;

  inputs_.status.running_turns = 0;
  draw();
  EXPECT_FALSE(has("status-turns")) << "nothing runs: no count";
  app_.simulate_click(*page_, middle("status-workbench"));
  EXPECT_EQ(toggles_, 1);
}

}  // namespace
}  // namespace kestrov_ide::workspace::frame

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

// A page with a code editor that types its own tabs, then three fields, and a dialog
// over it on demand:
//   root
//   ├ editor   focusable, takes a plain Tab        (0, 0, 100 x 40)
//   ├ a        focusable                           (0, 40, 100 x 40)
//   ├ group    hidden on demand
//   │ └ b      focusable
//   ├ c        focusable, disabled on demand       (0, 80, 100 x 40 with the group hidden)
//   └ dialog   modal, on demand (hidden on demand)
//     ├ d      focusable
//     └ e      focusable
class FocusTraversalTest : public ElementTest {
 protected:
  void show_page() {
    show([this](Window&) -> AnyElement {
      Div& root =
          div()
              .id("root")
              .key_context("Page")
              .size_full()
              .flex()
              .flex_col()
              .child(
                  field("editor", editor).on_key_down([this](const Keystroke& k, Window& w, App&) {
                    if (k.key == "tab" && !k.modifiers.any()) {
                      ++editor_tabs;
                      w.stop_propagation();
                    }
                  }))
              .child(field("a", a))
              .child(div()
                         .id("group")
                         .when(hide_group, [](Div& d) { d.hidden(); })
                         .child(field("b", b)))
              .child(field("c", c).disabled(disable_c));
      if (show_dialog) {
        Div& dialog = div().id("dialog").modal().child(field("d", d)).child(field("e", e));
        if (hide_dialog) dialog.hidden();
        root.child(dialog);
      }
      return root;
    });
  }
  Div& field(std::string_view id, const FocusHandle& handle) {
    return div().id(id).track_focus(handle).w(px(100)).h(px(40)).flex_none();
  }
  // Types `keys` and names the element that has the focus after it.
  std::string press(std::string_view keys) {
    app_.simulate_keystroke(*page_, keys);
    app_.draw_windows();
    return focused_name();
  }
  std::string focused_name() {
    std::optional<FocusHandle> focused = window().focused();
    if (!focused) return "(none)";
    for (auto [handle, name] : std::vector<std::pair<FocusHandle, std::string>>{
             {editor, "editor"}, {a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}, {e, "e"}}) {
      if (handle == *focused) return name;
    }
    return "(other)";
  }

  FocusHandle editor = app_->focus_handle();
  FocusHandle a = app_->focus_handle();
  FocusHandle b = app_->focus_handle();
  FocusHandle c = app_->focus_handle();
  FocusHandle d = app_->focus_handle();
  FocusHandle e = app_->focus_handle();
  bool hide_group = false;
  bool disable_c = false;
  bool show_dialog = false;
  bool hide_dialog = false;
  int editor_tabs = 0;
};

TEST_F(FocusTraversalTest, TabWalksTheTreeInOrderAndWrapsUnlessTheFocusedElementTakesIt) {
  show_page();
  EXPECT_EQ(press("tab"), "editor") << "from nothing, the first focusable element";
  EXPECT_EQ(press("tab"), "editor") << "the editor typed the tab";
  EXPECT_EQ(editor_tabs, 1);
  EXPECT_EQ(press("shift-tab"), "c") << "Shift-Tab wraps to the last element";
  EXPECT_EQ(press("shift-tab"), "b");
  EXPECT_EQ(press("shift-tab"), "a");
  EXPECT_EQ(press("tab"), "b");
  EXPECT_EQ(press("tab"), "c");
  EXPECT_EQ(press("tab"), "editor") << "Tab wraps to the first element";
  EXPECT_EQ(editor_tabs, 1);

  EXPECT_FALSE(app_.simulate_keystroke(*page_, "ctrl-tab")) << "other modifiers are not Tab";
  EXPECT_EQ(focused_name(), "editor");
}

TEST_F(FocusTraversalTest, HiddenAndDisabledElementsAreSkippedByTabAndPresses) {
  hide_group = true;
  disable_c = true;
  show_page();
  window().focus(a);
  app_.draw_windows();
  EXPECT_EQ(press("tab"), "editor") << "b is inside a hidden box, c is disabled";
  EXPECT_EQ(press("shift-tab"), "a");

  app_.simulate_click(*page_, {50, 100});
  EXPECT_EQ(focused_name(), "a") << "a press on a disabled element does not focus it";
  const ElementRecord& record = element("c");
  EXPECT_TRUE(record.accessibility.disabled);

  disable_c = false;
  show_page();
  EXPECT_EQ(press("tab"), "c");
}

TEST_F(FocusTraversalTest, TabStaysInsideTheModalDialogWhileItShows) {
  show_dialog = true;
  show_page();
  window().focus(a);
  app_.draw_windows();
  EXPECT_EQ(press("tab"), "d") << "from behind the dialog, into it";
  EXPECT_EQ(press("tab"), "e");
  EXPECT_EQ(press("tab"), "d") << "wraps inside the dialog";
  EXPECT_EQ(press("shift-tab"), "e");

  hide_dialog = true;
  show_page();
  window().focus(a);
  app_.draw_windows();
  EXPECT_EQ(press("tab"), "b") << "a hidden dialog keeps nothing";
}

// Rows a virtual list builds late in the frame keep their place in tree order: between
// what comes before the list and what comes after it.
TEST_F(FocusTraversalTest, RowsOfAVirtualListComeWhereTheListIs) {
  std::vector<FocusHandle> rows{app_->focus_handle(), app_->focus_handle()};
  show([&](Window&) -> AnyElement {
    return div()
        .id("root")
        .key_context("Page")
        .size_full()
        .flex()
        .flex_col()
        .child(field("a", a))
        .child(
            uniform_list(rows.size(),
                         [&](std::size_t start, std::size_t end, Window&, App&) {
                           std::vector<AnyElement> built;
                           for (std::size_t i = start; i < end; ++i) {
                             built.push_back(div().id({"row", i}).track_focus(rows[i]).h(px(20)));
                           }
                           return built;
                         })
                .id("rows")
                .h(px(100)))
        .child(field("c", c));
  });
  std::vector<std::optional<FocusHandle>> order;
  for (int i = 0; i < 4; ++i) {
    app_.simulate_keystroke(*page_, "tab");
    app_.draw_windows();
    order.push_back(window().focused());
  }
  EXPECT_EQ(order, (std::vector<std::optional<FocusHandle>>{a, rows[0], rows[1], c}));
}

}  // namespace
}  // namespace toolkit

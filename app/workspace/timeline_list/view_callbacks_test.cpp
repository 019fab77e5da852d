#include <gtest/gtest.h>

#include <string>

#include "app/kit/builder_test_support.h"
#include "app/workspace/timeline_list/view_callbacks.h"
#include "kernel/bilingual.h"
#include "kernel/testing_language.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace::timeline_list {
namespace {

class TimelineViewCallbacks : public kit::testing::BuilderTest {
 protected:
  // The text of the tooltip `builder` builds now.
  std::string tooltip_shown(const toolkit::TooltipBuilder& builder) {
    draw(widgets::ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
      return toolkit::div().id("tip").child(builder(window(), app));
    });
    return element("tip").text;
  }
};

TEST_F(TimelineViewCallbacks, TooltipsSpeakTheLanguageOfTheMomentTheyShow) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const toolkit::TooltipBuilder plan_open = plan_toggle_tooltip(true);
  const toolkit::TooltipBuilder folder = project_folder_tooltip();
  EXPECT_EQ(tooltip_shown(plan_open), "Collapse the plan");
  EXPECT_EQ(tooltip_shown(plan_toggle_tooltip(false)), "Show every step");
  EXPECT_EQ(tooltip_shown(folder), "Pick a project folder for this session.");
  // Built before the switch, shown after it.
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(tooltip_shown(plan_open), "Thu gọn kế hoạch");
  EXPECT_EQ(tooltip_shown(folder), "Chọn thư mục dự án cho phiên này.");
  EXPECT_EQ(tooltip_shown(chat_ai_settings_tooltip()),
            "Cài đặt Chat AI: Trí nhớ, Chỉ dẫn, Tham số model, Công cụ");
}

}  // namespace
}  // namespace kestrov_ide::workspace::timeline_list

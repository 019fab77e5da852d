#include "app/kit/option_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/btn_look.h"
#include "app/kit/builder_test_support.h"
#include "app/settings/persisted_ui_state.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::kit {
namespace {

using settings::PersistedUiState;
using toolkit::px;
using widgets::ThemeMode;

// Speaks English or Vietnamese for one test.
class Language {
 public:
  explicit Language(bool english) : saved_(kestrov_kernel::UI_ENGLISH.exchange(english)) {}
  ~Language() { kestrov_kernel::UI_ENGLISH.store(saved_); }
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

 private:
  bool saved_;
};

class OptionRowsTest : public testing::BuilderTest {
 protected:
  // Draws the rows `add` makes in a column.
  void draw_rows(std::function<void(toolkit::Div&, toolkit::App&)> add) {
    draw(ThemeMode::Light, [add](toolkit::App& app) -> toolkit::AnyElement {
      toolkit::Div& column = toolkit::div().flex().flex_col().items_start().gap(px(4));
      add(column, app);
      return column;
    });
  }
  void click(const toolkit::ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    app_.simulate_click(*page_,
                        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
  }
  // The settings as the app's handler leaves them: the edit applied to what was saved.
  ApplyPersistedEdit saving() {
    return [this](const PersistedEdit& edit, toolkit::Window&, toolkit::App&) {
      edit(saved_);
      ++saves_;
    };
  }
  toolkit::Hsla background(const toolkit::ElementId& id) {
    return element(id).style.background->color;
  }
  static toolkit::Hsla at_rest(BtnVariant variant, bool selected = false) {
    return btn_colors(variant, false, selected, false).background;
  }

  PersistedUiState saved_;
  int saves_ = 0;
};

TEST_F(OptionRowsTest, OnlyTheChosenVoiceIsPrimary) {
  const std::vector<VoiceOption> voices = {{"ava", "Ava", true}, {"ben", "Ben", false}};
  for (std::string current : {"", "zoe", "Ava", "ben"}) {
    SCOPED_TRACE(current);
    draw_rows([&](toolkit::Div& column, toolkit::App&) {
      for (std::size_t i = 0; i < voices.size(); ++i)
        column.child(voice_row(i, voices[i], current, saving()));
    });
    const bool ben = current == "ben";  // "Ava" is a name, not an id
    EXPECT_EQ(background({"voice-choice", 0}), at_rest(BtnVariant::Secondary));
    EXPECT_EQ(background({"voice-choice", 1}),
              at_rest(ben ? BtnVariant::Primary : BtnVariant::Secondary));
    EXPECT_EQ(bounds({"voice-choice", 1}).size.height, btn_metrics(BtnSize::Small).height);
  }
}

TEST_F(OptionRowsTest, ClickingAVoiceOrModelStoresItsValueNotItsLabel) {
  draw_rows([&](toolkit::Div& column, toolkit::App&) {
    column.child(voice_row(0, {"ava-neural", "Ava", true}, "", saving()))
        .child(input_model_row(0, "whisper-small", "whisper-small", saving()))
        .child(output_model_row(0, "kokoro-82m", "", saving()));
  });
  EXPECT_EQ(element({"voice-choice", 0}).text, "★ Ava");
  EXPECT_EQ(element({"voice-stt-model", 0}).text, "whisper-small");
  EXPECT_EQ(background({"voice-stt-model", 0}), at_rest(BtnVariant::Primary));

  click({"voice-choice", 0});
  EXPECT_EQ(saved_.voice_output_voice, "ava-neural");
  click({"voice-stt-model", 0});
  EXPECT_EQ(saved_.voice_input_model, "whisper-small");
  click({"voice-tts-model", 0});
  EXPECT_EQ(saved_.voice_output_model, "kokoro-82m");
  EXPECT_EQ(saves_, 3) << "each click saves once";
  EXPECT_EQ(saved_.voice_input_model, "whisper-small") << "and touches only its own field";
}

TEST_F(OptionRowsTest, SortRowsAreNamedByTheirLabelAndStoreProjectOrNothing) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "vi");
    Language language(english);
    draw_rows([&](toolkit::Div& column, toolkit::App& app) {
      for (const ModeOption& option : side_sort_options())
        column.child(side_sort_row(option, 0, saving(), app));
    });
    const toolkit::ElementId status = english ? "side-sort-Status" : "side-sort-Trạng thái";
    const toolkit::ElementId project = english ? "side-sort-Project" : "side-sort-Dự án";
    ASSERT_NE(window().find_element(status), nullptr);
    ASSERT_NE(window().find_element(project), nullptr);
    EXPECT_TRUE(element(status).style.background) << "the current mode is raised";
    EXPECT_FALSE(element(project).style.background);

    saved_.side_sort = "";
    click(project);
    EXPECT_EQ(saved_.side_sort, "project");
    click(status);
    EXPECT_EQ(saved_.side_sort, "");
  }
}

TEST_F(OptionRowsTest, BoardLayoutAndSettingsTabsHandTheirValueToThePicker) {
  Language language(true);
  std::vector<int> layouts;
  std::vector<int> tabs;
  auto pick_layout = [&](std::uint8_t mode, toolkit::Window&, toolkit::App&) {
    layouts.push_back(mode);
  };
  auto pick_tab = [&](std::uint8_t tab, toolkit::Window&, toolkit::App&) { tabs.push_back(tab); };
  draw_rows([&](toolkit::Div& column, toolkit::App& app) {
    toolkit::Div& board = toolkit::div().flex();
    for (const ModeOption& option : board_layout_options())
      board.child(board_layout_row(option, 1, pick_layout, app));
    column.child(board).child(settings_tab_strip(3, pick_tab, app));
  });
  EXPECT_TRUE(element("board-layout-List").style.background);
  EXPECT_FALSE(element("board-layout-Cards").style.background);
  click("board-layout-Cards");
  EXPECT_EQ(layouts, std::vector<int>{0});
  EXPECT_EQ(saves_, 0) << "a layout is not remembered";

  EXPECT_EQ(element("settings-tabs").text, "GeneralPermissionsProjectShortcutsLabs");
  const char* ids[] = {"settings-tab-general", "settings-tab-permissions", "settings-tab-project",
                       "settings-tab-shortcuts", "settings-tab-labs"};
  float x = -1;
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_GT(bounds(ids[i]).origin.x, x) << "in order";
    x = bounds(ids[i]).origin.x;
    EXPECT_EQ(element(ids[i]).style.background.has_value(), i == 3);
  }
  click("settings-tab-labs");
  click("settings-tab-general");
  EXPECT_EQ(tabs, (std::vector<int>{4, 0}));
}

TEST_F(OptionRowsTest, CanvasVersionAndPluginRowsCarryTheirOwnValues) {
  std::vector<std::pair<std::string, std::uint64_t>> shown;
  std::vector<std::string> opened;
  draw_rows([&](toolkit::Div& column, toolkit::App&) {
    for (std::uint64_t v : {2, 3})
      column.child(
          canvas_version_row("doc-7", v, 3,
                             [&](std::string_view artifact, std::uint64_t version, toolkit::Window&,
                                 toolkit::App&) { shown.emplace_back(artifact, version); }));
    column.child(plugin_launcher_row(0, "Jira",
                                     [&](std::string_view plugin, toolkit::Window&, toolkit::App&) {
                                       opened.emplace_back(plugin);
                                     }));
  });
  EXPECT_EQ(element("canvas-ver-doc-7-3").text, "v3");
  EXPECT_EQ(background("canvas-ver-doc-7-3"), at_rest(BtnVariant::Ghost, true));
  EXPECT_NE(window().find_element("canvas-ver-doc-7-2"), nullptr);
  EXPECT_EQ(element({"settings-open-plugin", 0}).text, "▶ Jira");
  click("canvas-ver-doc-7-2");
  click({"settings-open-plugin", 0});
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::uint64_t>>{{"doc-7", 2}}));
  EXPECT_EQ(opened, std::vector<std::string>{"Jira"});
}

}  // namespace
}  // namespace kestrov_ide::kit

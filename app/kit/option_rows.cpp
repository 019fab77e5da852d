#include "app/kit/option_rows.h"

#include <fmt/format.h>

#include <utility>

#include "app/kit/choice.h"
#include "app/settings/persisted_ui_state.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::kit {

namespace {

using kestrov_kernel::tr;

// A small button for one option of a list named `name`, Primary when it is the current
// one; a click applies `edit`.
Btn& picker_button(std::string_view name, std::size_t index, std::string_view label, bool selected,
                   PersistedEdit edit, ApplyPersistedEdit apply) {
  return Btn::create(name, index)
      .size(BtnSize::Small)
      .variant(selected ? BtnVariant::Primary : BtnVariant::Secondary)
      .label(label)
      .on_click([edit = std::move(edit), apply = std::move(apply)](
                    const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
        apply(edit, window, app);
      });
}

}  // namespace

PersistedEdit store_output_voice(std::string voice_id) {
  return [voice_id = std::move(voice_id)](settings::PersistedUiState& state) {
    state.voice_output_voice = voice_id;
  };
}

PersistedEdit store_input_model(std::string model) {
  return [model = std::move(model)](settings::PersistedUiState& state) {
    state.voice_input_model = model;
  };
}

PersistedEdit store_output_model(std::string model) {
  return [model = std::move(model)](settings::PersistedUiState& state) {
    state.voice_output_model = model;
  };
}

PersistedEdit store_side_sort(std::uint8_t mode) {
  return
      [mode](settings::PersistedUiState& state) { state.side_sort = mode == 1 ? "project" : ""; };
}

Btn& voice_row(std::size_t index, const VoiceOption& voice, std::string_view current,
               ApplyPersistedEdit apply) {
  const std::string label = voice.starred ? fmt::format("★ {}", voice.name) : voice.name;
  return picker_button("voice-choice", index, label, voice.id == current,
                       store_output_voice(voice.id), std::move(apply));
}

Btn& input_model_row(std::size_t index, std::string_view model, std::string_view current,
                     ApplyPersistedEdit apply) {
  return picker_button("voice-stt-model", index, model, model == current,
                       store_input_model(std::string(model)), std::move(apply));
}

Btn& output_model_row(std::size_t index, std::string_view model, std::string_view current,
                      ApplyPersistedEdit apply) {
  return picker_button("voice-tts-model", index, model, model == current,
                       store_output_model(std::string(model)), std::move(apply));
}

Btn& plugin_launcher_row(std::size_t index, std::string_view plugin, OpenPlugin open) {
  return Btn::create("settings-open-plugin", index)
      .size(BtnSize::Small)
      .variant(BtnVariant::Secondary)
      .label(fmt::format("▶ {}", plugin))
      .on_click([plugin = std::string(plugin), open = std::move(open)](
                    const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
        open(plugin, window, app);
      });
}

std::array<ModeOption, 2> side_sort_options() {
  return {ModeOption{0, tr("Trạng thái", "Status")}, ModeOption{1, tr("Dự án", "Project")}};
}

std::array<ModeOption, 2> board_layout_options() {
  return {ModeOption{0, tr("Thẻ", "Cards")}, ModeOption{1, tr("Danh sách", "List")}};
}

toolkit::Div& side_sort_row(ModeOption option, std::uint8_t current, ApplyPersistedEdit apply,
                            const toolkit::App& app) {
  return choice_with_id(fmt::format("side-sort-{}", option.label), option.label,
                        option.mode == current, app)
      .on_click([edit = store_side_sort(option.mode), apply = std::move(apply)](
                    const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& cx) {
        apply(edit, window, cx);
      });
}

toolkit::Div& board_layout_row(ModeOption option, std::uint8_t current, PickMode pick,
                               const toolkit::App& app) {
  return choice_with_id(fmt::format("board-layout-{}", option.label), option.label,
                        option.mode == current, app)
      .on_click([mode = option.mode, pick = std::move(pick)](
                    const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& cx) {
        pick(mode, window, cx);
      });
}

Btn& canvas_version_row(std::string_view artifact_id, std::uint64_t version, std::uint64_t current,
                        ShowVersion show) {
  return Btn::create(fmt::format("canvas-ver-{}-{}", artifact_id, version))
      .size(BtnSize::Small)
      .variant(BtnVariant::Ghost)
      .selected(version == current)
      .label(fmt::format("v{}", version))
      .on_click([artifact = std::string(artifact_id), version, show = std::move(show)](
                    const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
        show(artifact, version, window, app);
      });
}

std::array<SettingsTab, 5> settings_tabs() {
  return {
      SettingsTab{0, "settings-tab-general", tr("Chung", "General")},
      SettingsTab{1, "settings-tab-permissions", tr("Quyền", "Permissions")},
      SettingsTab{2, "settings-tab-project", tr("Dự án", "Project")},
      SettingsTab{3, "settings-tab-shortcuts", tr("Phím tắt", "Shortcuts")},
      SettingsTab{4, "settings-tab-labs", tr("Thử nghiệm", "Labs")},
  };
}

toolkit::Div& settings_tab(const SettingsTab& tab, std::uint8_t current, PickMode select,
                           const toolkit::App& app) {
  return choice_with_id(tab.id, tab.label, tab.value == current, app)
      .on_click([value = tab.value, select = std::move(select)](
                    const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& cx) {
        select(value, window, cx);
      });
}

toolkit::Div& settings_tab_strip(std::uint8_t current, PickMode select, const toolkit::App& app) {
  toolkit::Div& strip = toolkit::div().id("settings-tabs").flex().flex_row().items_center();
  for (const SettingsTab& tab : settings_tabs())
    strip.child(settings_tab(tab, current, select, app));
  return strip;
}

}  // namespace kestrov_ide::kit

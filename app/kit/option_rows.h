#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/kit/btn.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

namespace kestrov_ide::settings {
struct PersistedUiState;
}  // namespace kestrov_ide::settings

// One clickable element per option of a picker, menu or tab strip: the voice pickers,
// the plugin launchers, the sidebar's sort, the board's layout, the canvas's versions and
// the settings tabs. The page calls a builder per option with the current value; the
// current option looks selected, and a click hands the option's own copy of its value to
// the handler the page passes. The app's handlers hold a weak handle of the workspace,
// so a click after it is gone does nothing.
namespace kestrov_ide::kit {

// A change to the remembered settings.
using PersistedEdit = std::function<void(settings::PersistedUiState&)>;
// Applies an edit to the app's remembered settings, saves them and redraws; the app
// passes one (the kit does not save files).
using ApplyPersistedEdit =
    std::function<void(const PersistedEdit&, toolkit::Window&, toolkit::App&)>;

// The edits the rows ask for.
PersistedEdit store_output_voice(std::string voice_id);
PersistedEdit store_input_model(std::string model);
PersistedEdit store_output_model(std::string model);
// "project" for the project sort (mode 1), the empty text for any other mode.
PersistedEdit store_side_sort(std::uint8_t mode);

// A voice of the voice picker.
struct VoiceOption {
  std::string id;
  std::string name;
  bool starred = false;
};

// ("voice-choice", index): a small button labelled "★ {name}" when starred, Primary
// when its id is `current` byte for byte; a click stores its id as the output voice.
Btn& voice_row(std::size_t index, const VoiceOption& voice, std::string_view current,
               ApplyPersistedEdit apply);
// ("voice-stt-model", index) and ("voice-tts-model", index): the model's name as label
// and value; a click stores it as the input or output model.
Btn& input_model_row(std::size_t index, std::string_view model, std::string_view current,
                     ApplyPersistedEdit apply);
Btn& output_model_row(std::size_t index, std::string_view model, std::string_view current,
                      ApplyPersistedEdit apply);

// Runs a plugin's action named "open".
using OpenPlugin = std::function<void(std::string_view plugin, toolkit::Window&, toolkit::App&)>;
// ("settings-open-plugin", index): a small button "▶ {plugin}".
Btn& plugin_launcher_row(std::size_t index, std::string_view plugin, OpenPlugin open);

// A labelled mode of a segmented choice.
struct ModeOption {
  std::uint8_t mode;
  std::string_view label;
};
// The sidebar's sort modes, Status (0) then Project (1), in the language shown.
std::array<ModeOption, 2> side_sort_options();
// The board's layouts, Cards (0) then List (1), in the language shown.
std::array<ModeOption, 2> board_layout_options();

// "side-sort-{label}": the chip of a sort mode; a click stores it in the settings. The
// id comes from the label, so it differs between the languages.
toolkit::Div& side_sort_row(ModeOption option, std::uint8_t current, ApplyPersistedEdit apply,
                            const toolkit::App& app);
// Picks a mode or tab; what it changes lives until the app quits unless the handler
// saves it.
using PickMode = std::function<void(std::uint8_t mode, toolkit::Window&, toolkit::App&)>;
// "board-layout-{label}": the chip of a board layout.
toolkit::Div& board_layout_row(ModeOption option, std::uint8_t current, PickMode pick,
                               const toolkit::App& app);

// Shows one version of a canvas artifact.
using ShowVersion = std::function<void(std::string_view artifact_id, std::uint64_t version,
                                       toolkit::Window&, toolkit::App&)>;
// "canvas-ver-{artifact}-{version}": a small ghost button "v{version}", selected when it
// is the version shown.
Btn& canvas_version_row(std::string_view artifact_id, std::uint64_t version, std::uint64_t current,
                        ShowVersion show);

// A tab of the settings page.
struct SettingsTab {
  std::uint8_t value;
  std::string_view id;
  std::string_view label;
};
// General, Permissions, Project, Shortcuts and Labs, in the language shown.
std::array<SettingsTab, 5> settings_tabs();
// A settings tab's chip, selected when it is `current`.
toolkit::Div& settings_tab(const SettingsTab& tab, std::uint8_t current, PickMode select,
                           const toolkit::App& app);
// The strip "settings-tabs" of every settings tab.
toolkit::Div& settings_tab_strip(std::uint8_t current, PickMode select, const toolkit::App& app);

}  // namespace kestrov_ide::kit

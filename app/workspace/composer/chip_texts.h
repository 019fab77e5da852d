#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/persisted_ui_state.h"

// The words the composer's chips show and explain: the model's name cut to its room, the
// effort, the folder of a new session, the engine and the account.
namespace kestrov_ide::workspace::composer {

// `label` whole when 7 px a character fit in `width`; else its first
// max(1, (width − 7) / 7) characters without trailing blanks, hyphens, full stops and
// middle dots, then "…".
std::string truncate_label_to_width(std::string_view label, float width);

// What the model chip says: the model's name, else the id chosen for a kind whose
// catalogue is empty, else the invitation to search.
std::string model_chip_label(const std::optional<std::string>& model_name,
                             const std::optional<std::string>& chosen_id);
std::string_view models_loading_label();

// "Low", "Medium", "High"... in the UI language; none gives the label of the model's
// default; an unknown word is shown as it is.
std::string effort_label(const std::optional<std::string>& effort);

// Two paths naming the same folder, a trailing "/" aside.
bool paths_equal(const std::filesystem::path& a, const std::filesystem::path& b);
// "This Computer" for the home folder, else the folder's last name, else the whole path.
std::string folder_display_name(const std::filesystem::path& folder,
                                const std::optional<std::filesystem::path>& home);
// "~/rest" for a path under the home folder, else the path.
std::string abbreviate_home_path(const std::filesystem::path& path,
                                 const std::optional<std::filesystem::path>& home);

// The folder chip of a new session.
enum class FolderChipForm : std::uint8_t { NoFolder, Home, Folder };
FolderChipForm folder_chip_form(const std::optional<std::filesystem::path>& folder,
                                const std::optional<std::filesystem::path>& home);
std::string_view choose_folder_label();
std::string_view choose_folder_tooltip();

// The engine chip: "Agent + Roverar", "Roverar" or "Agent", and its explanation alone
// while the label shows, else "{label} · {explanation}".
std::string_view engine_chip_label(bool both_cores, bool harness);
std::string engine_chip_tooltip(std::string_view label, bool label_shown);

// The account's name, else its e-mail, else "Account {n}" by its place in the list.
std::string account_label(const std::vector<settings::AccountEntry>& accounts, std::size_t index);
// The dot's colour of the account at `index` of the list (0 for one not listed).
std::uint32_t account_color(std::optional<std::size_t> index);
// "The new session's account", after the label when the chip hides it.
std::string account_chip_tooltip(std::string_view label, bool label_shown);

}  // namespace kestrov_ide::workspace::composer

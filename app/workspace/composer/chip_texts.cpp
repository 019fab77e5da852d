#include "app/workspace/composer/chip_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/kit/text_helpers.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::composer {
namespace {

using kestrov_kernel::tr;

constexpr float PX_PER_CHAR = 7;

// Whether `text` ends in a character that looks wrong before "…".
bool ends_in_trimmable(std::string_view text) {
  for (std::string_view tail : {" ", "\t", "-", ".", "·"}) {
    if (text.ends_with(tail)) return true;
  }
  return false;
}

std::string_view trim_cut_end(std::string_view text) {
  while (!text.empty() && ends_in_trimmable(text)) {
    text.remove_suffix(text.ends_with("·") ? std::string_view("·").size() : 1);
  }
  return text;
}

struct EffortWord {
  std::string_view word;
  std::string_view vi;
  std::string_view en;
};

constexpr std::array<EffortWord, 6> EFFORT_WORDS{{
    {"none", "Không", "None"},
    {"minimal", "Tối thiểu", "Minimal"},
    {"low", "Thấp", "Low"},
    {"medium", "Vừa", "Medium"},
    {"high", "Cao", "High"},
    {"xhigh", "Rất cao", "Extra high"},
}};

constexpr std::array<std::uint32_t, 5> ACCOUNT_COLORS{0x4F6BFF, 0x8B5CF6, 0x14B8A6, 0xF59E0B,
                                                      0xF43F5E};

std::string_view engine_explanation() {
  return tr("Chọn chạy 1 lõi (Agent hoặc Roverar) hoặc chạy đồng thời cả 2 ngay trong cùng phiên.",
            "Run a single core (Agent or Roverar) or run both simultaneously in the same "
            "session.");
}

}  // namespace

std::string truncate_label_to_width(std::string_view label, float width) {
  const std::size_t chars = kestrov_kernel::count_chars(label);
  if (PX_PER_CHAR * static_cast<float>(chars) <= width) return std::string(label);
  const float room = std::floor((width - PX_PER_CHAR) / PX_PER_CHAR);
  const std::size_t kept = room < 1 ? 1 : static_cast<std::size_t>(room);
  std::string cut(trim_cut_end(kestrov_kernel::first_chars(label, kept)));
  return cut + "…";
}

std::string model_chip_label(const std::optional<std::string>& model_name,
                             const std::optional<std::string>& chosen_id) {
  if (model_name) return *model_name;
  if (chosen_id) return *chosen_id;
  return std::string(
      tr("Tìm model theo tên, id hoặc hãng…", "Search models by name, id or maker…"));
}

std::string_view models_loading_label() {
  return tr("Đang tải model…", "Loading models…");
}

std::string effort_label(const std::optional<std::string>& effort) {
  if (!effort) return std::string(tr("Mặc định", "Default"));
  for (const EffortWord& known : EFFORT_WORDS) {
    if (known.word == *effort) return std::string(tr(known.vi, known.en));
  }
  return *effort;
}

bool paths_equal(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a == b) return true;
  return a.lexically_normal() / "" == b.lexically_normal() / "";
}

std::string folder_display_name(const std::filesystem::path& folder,
                                const std::optional<std::filesystem::path>& home) {
  if (home && paths_equal(folder, *home)) return std::string(tr("Máy tính này", "This Computer"));
  if (auto name = kit::path_last_component(folder)) return *name;
  return folder.string();
}

std::string abbreviate_home_path(const std::filesystem::path& path,
                                 const std::optional<std::filesystem::path>& home) {
  if (!home || home->empty()) return path.string();
  const std::string base = (home->lexically_normal() / "").string();
  const std::string full = path.lexically_normal().string();
  if (paths_equal(path, *home)) return "~";
  if (full.starts_with(base)) return "~/" + full.substr(base.size());
  return path.string();
}

FolderChipForm folder_chip_form(const std::optional<std::filesystem::path>& folder,
                                const std::optional<std::filesystem::path>& home) {
  if (!folder) return FolderChipForm::NoFolder;
  if (home && paths_equal(*folder, *home)) return FolderChipForm::Home;
  return FolderChipForm::Folder;
}

std::string_view choose_folder_label() {
  return tr("Chọn thư mục", "Choose folder");
}

std::string_view choose_folder_tooltip() {
  return tr("Chọn thư mục dự án cho phiên này.", "Pick a project folder for this session.");
}

std::string_view engine_chip_label(bool both_cores, bool harness) {
  if (both_cores) return "Agent + Roverar";
  return harness ? "Roverar" : "Agent";
}

std::string engine_chip_tooltip(std::string_view label, bool label_shown) {
  if (label_shown) return std::string(engine_explanation());
  return fmt::format("{} · {}", label, engine_explanation());
}

std::string account_label(const std::vector<settings::AccountEntry>& accounts, std::size_t index) {
  if (index >= accounts.size()) return {};
  const settings::AccountEntry& account = accounts[index];
  if (!account.name.empty()) return account.name;
  if (!account.email.empty()) return account.email;
  return fmt::format(fmt::runtime(tr("Tài khoản {}", "Account {}")), index + 1);
}

std::uint32_t account_color(std::optional<std::size_t> index) {
  return ACCOUNT_COLORS[index.value_or(0) % ACCOUNT_COLORS.size()];
}

std::string account_chip_tooltip(std::string_view label, bool label_shown) {
  const std::string_view explanation = tr("Tài khoản của phiên mới", "The new session's account");
  if (label_shown || label.empty()) return std::string(explanation);
  return fmt::format("{} · {}", label, explanation);
}

}  // namespace kestrov_ide::workspace::composer

#include "app/workspace/desk/places.h"

#include <fmt/format.h>

#include "app/kit/palette_entries.h"
#include "kernel/bilingual.h"
#include "toolkit/element/style.h"

namespace kestrov_ide::workspace::desk {
namespace {

using kestrov_kernel::TextPair;
using kestrov_kernel::tr;
using toolkit::px;

constexpr float ROW_WIDTH = 300;
constexpr float ICON_SIZE = 14;
constexpr std::size_t BRAND_ACCENT = 17;

struct PlaceTexts {
  TextPair title;
  TextPair chip_label;
  TextPair description;
  std::string_view icon;
};

constexpr PlaceTexts PLACE_TEXTS[] = {
    {{"Thư mục này", "This folder"},
     {"Thư mục này", "This folder"},
     {"Agent sửa thẳng file của dự án.", "The agent edits the project's files directly."},
     "icons/folder.svg"},
    {{"Worktree mới", "New worktree"},
     {"Worktree", "Worktree"},
     {"Một nhánh mới trong thư mục riêng cạnh dự án. Thư mục chính không bị đụng tới.",
      "A new branch in its own folder beside the project. The main folder stays untouched."},
     "icons/folder-git-2.svg"},
    {{"Máy khác", "Another computer"},
     {"Máy khác", "Another computer"},
     {"Chạy trên máy khác của bạn qua Điều khiển từ xa.",
      "Runs on another computer of yours through Remote Control."},
     "icons/monitor.svg"},
};

const PlaceTexts& texts(RunPlace place) {
  return PLACE_TEXTS[static_cast<std::size_t>(
      run_place_from_byte(static_cast<std::uint8_t>(place)))];
}

toolkit::Hsla color(const kit::Palette& palette, std::size_t entry) {
  return kit::rgb_to_hsla(palette[entry]);
}

}  // namespace

RunPlace run_place_from_byte(std::uint8_t byte) {
  if (byte == 0) return RunPlace::ThisFolder;
  if (byte == 1) return RunPlace::NewWorktree;
  return RunPlace::OtherComputer;
}

std::string_view run_place_title(RunPlace place) {
  return texts(place).title.pick();
}

std::string_view run_place_description(RunPlace place) {
  return texts(place).description.pick();
}

std::string_view run_place_chip_label(RunPlace place) {
  return texts(place).chip_label.pick();
}

std::string run_place_chip_tooltip(RunPlace place, bool label_shown) {
  const std::string_view explanation =
      tr("Nơi chạy: phiên này sửa file ở đâu", "Where it runs: which files this session edits");
  if (label_shown) return std::string(explanation);
  return fmt::format("{} · {}", run_place_chip_label(place), explanation);
}

std::string_view run_place_icon_path(RunPlace place) {
  return texts(place).icon;
}

toolkit::Svg& place_kind_icon(RunPlace place) {
  return toolkit::svg(run_place_icon_path(place));
}

std::size_t place_chip_icon_entry(RunPlace place) {
  return place == RunPlace::ThisFolder ? kit::entry::MUTED_TEXT : BRAND_ACCENT;
}

RunPlace stored_place_after_choice(RunPlace chosen) {
  return choice_opens_remote_control(chosen) ? RunPlace::ThisFolder : chosen;
}

bool choice_opens_remote_control(RunPlace chosen) {
  return run_place_from_byte(static_cast<std::uint8_t>(chosen)) == RunPlace::OtherComputer;
}

bool place_chip_shown(const PlaceChipFacts& facts) {
  return !facts.session_has_messages && facts.kind != kestrov_ide_engine::api::EngineKind::Chat &&
         !facts.remote_target && facts.repo_root_known;
}

toolkit::Div& place_choice_row(const kit::Palette& palette, RunPlace place) {
  toolkit::Div& icon_box =
      toolkit::div().padding_top(px(2)).child(place_kind_icon(place).size(px(ICON_SIZE)));
  toolkit::Div& text_column =
      toolkit::div()
          .flex()
          .flex_col()
          .flex_1()
          .min_w(px(0))
          .child(toolkit::div().text_size(px(14)).font_weight(500).child(run_place_title(place)))
          .child(toolkit::div()
                     .text_size(px(12))
                     .text_color(color(palette, kit::entry::MUTED_TEXT))
                     .child(run_place_description(place)));
  return toolkit::div()
      .flex()
      .flex_row()
      .items_start()
      .w(px(ROW_WIDTH))
      .gap(px(10))
      .padding_y(px(3))
      .child(icon_box)
      .child(text_column);
}

toolkit::Div& mono_text(const kit::Palette& palette, std::string text) {
  return toolkit::div()
      .font_family("Geist Mono")
      .text_color(color(palette, kit::entry::TEXT))
      .child(std::move(text));
}

}  // namespace kestrov_ide::workspace::desk

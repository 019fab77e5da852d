#include "app/workspace/composer/mention_popup_view.h"

#include <array>
#include <string_view>

#include "app/kit/busy.h"
#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/composer/popup_look.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::workspace::composer {

namespace {

using kestrov_kernel::tr;
using kit::palette_color;
using toolkit::px;
namespace entry = kit::entry;

constexpr std::size_t ACCENT = entry::ACCENT_LIGHT;  // #3B5BFD / #6D8BFF

constexpr std::array<std::string_view, 37> CODE_EXTENSIONS = {
    "rs",     "ts",    "tsx",  "js",   "jsx",  "mjs",  "cjs", "py",   "go",   "kt",
    "kts",    "swift", "java", "c",    "h",    "cc",   "cpp", "hpp",  "cs",   "rb",
    "php",    "sh",    "bash", "zsh",  "ps1",  "sql",  "css", "scss", "html", "vue",
    "svelte", "lua",   "dart", "toml", "json", "yaml", "yml"};

// What a row shows: its icon, its name and its detail.
struct RowText {
  std::string_view icon;
  std::string name;
  std::string detail;
};

RowText row_text(const desk::MentionCandidate& row) {
  return std::visit(kestrov_kernel::overloaded{
                        [](const desk::FileCandidate& file) {
                          return RowText{file_mention_icon(file), file.display_name,
                                         mention_path_detail(file.relative_path)};
                        },
                        [](const desk::SkillEntry& skill) {
                          return RowText{"sparkles", skill.name, skill.description};
                        },
                    },
                    row.value);
}

std::string_view group_heading(const desk::MentionCandidate& row) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const desk::FileCandidate&) { return tr("FILE VÀ THƯ MỤC", "FILES AND FOLDERS"); },
          [](const desk::SkillEntry&) { return tr("SKILL", "SKILLS"); },
      },
      row.value);
}

toolkit::Div& candidate_row(const desk::MentionCandidate& candidate, std::size_t n,
                            bool highlighted, const PopupRowHandlers& handlers,
                            const toolkit::App& app) {
  const RowText text = row_text(candidate);
  toolkit::Div& row = popup_row(n, highlighted, palette_color(app, ACCENT, 0.12f), handlers, app)
                          .id({"mention-row", n});
  row.child(toolkit::div()
                .flex_none()
                .size(px(14))
                .text_color(palette_color(app, highlighted ? ACCENT : entry::MUTED_TEXT))
                .child(widgets::svg_icon(text.icon)))
      .child(toolkit::div()
                 .flex_none()
                 .max_w(px(260))
                 .truncate()
                 .text_size(px(12.5f))
                 .font_weight(500)
                 .text_color(palette_color(app, entry::TEXT))
                 .child(text.name))
      .child(toolkit::div()
                 .flex_1()
                 .min_w(px(0))
                 .truncate()
                 .text_size(px(12.5f))
                 .text_color(palette_color(app, entry::MUTED_TEXT))
                 .child(text.detail));
  if (highlighted) row.child(kit::kbd("↵", app));
  return row;
}

toolkit::Div& search_row(const toolkit::App& app) {
  const toolkit::Hsla muted = palette_color(app, entry::MUTED_TEXT);
  return popup_line()
      .id("mention-searching")
      .text_size(px(12.5f))
      .text_color(muted)
      .child(kit::working_spinner(muted, 12))
      .child(std::string(tr("Đang tìm file…", "Looking for files…")));
}

toolkit::Div& footer(const toolkit::App& app) {
  return popup_line()
      .id("mention-footer")
      .margin_top(px(3))
      .padding_bottom(px(0))
      .border_top(1)
      .border_color(palette_color(app, entry::DIVIDER))
      .text_size(px(11.5f))
      .text_color(palette_color(app, entry::MUTED_TEXT))
      .child(kit::kbd("@", app))
      .child(std::string(
          tr("nhắc phiên, thư mục, file, skill", "mention a session, folder, file or skill")))
      .child(toolkit::div().flex_1())
      .child(kit::kbd("↑↓", app))
      .child(std::string(tr("chọn", "pick")))
      .child(kit::kbd("Esc", app))
      .child(std::string(tr("đóng", "close")));
}

}  // namespace

std::string_view file_mention_icon(const desk::FileCandidate& file) {
  if (file.folder) return "folder";
  const std::string_view name = file.display_name;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "file";
  const std::string extension = kestrov_kernel::ascii_lower(name.substr(dot + 1));
  for (std::string_view code : CODE_EXTENSIONS)
    if (extension == code) return "file-code";
  return "file";
}

std::string mention_path_detail(std::string_view relative_path) {
  const std::size_t slash = relative_path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return {};
  return std::string(relative_path.substr(0, slash));
}

toolkit::Div& mention_popup(const MentionPopupView& view, const PopupRowHandlers& handlers,
                            const toolkit::App& app) {
  toolkit::Div& popup = popup_panel(1, app).id("composer-mention-popup");
  for (std::size_t n = 0; n < view.rows.size(); ++n) {
    const desk::MentionCandidate& row = view.rows[n];
    if (n == 0 || row.value.index() != view.rows[n - 1].value.index())
      popup.child(popup_heading(app).child(std::string(group_heading(row))));
    popup.child(candidate_row(row, n, view.selected == n, handlers, app));
  }
  if (view.searching) popup.child(search_row(app));
  popup.child(footer(app));
  return popup;
}

}  // namespace kestrov_ide::workspace::composer

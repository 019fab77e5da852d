#include "widgets/diff/diff_colors.h"

namespace widgets {

DiffColors diff_colors(const Theme& theme) {
  const ThemeColors& c = theme.colors;
  bool dark = theme.is_dark();
  return {
      .background = c.editor_background,
      .text = c.text,
      .line_number = c.muted_text,
      .added_background = c.success_background.fade(dark ? 0.16f : 0.12f),
      .added_sign = c.success_background,
      .removed_background = c.danger_background.fade(dark ? 0.16f : 0.10f),
      .removed_sign = c.danger_background,
      .hunk_background = c.info_background.fade(dark ? 0.12f : 0.08f),
      .hunk_text = c.info_background,
      .file_header_background = c.muted_background,
      .border = c.border,
      .picked = c.text_selection,
      .dark = dark,
  };
}

}  // namespace widgets

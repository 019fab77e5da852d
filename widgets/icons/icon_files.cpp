#include "widgets/icons/icon_files.h"

#include <array>

#include "kernel/embed_file.h"

// The hashes of the files below: a changed file changes this unit for a compiler cache.
#include KESTROV_EMBED_STAMP

// The artwork is pulled into the read-only data of the program at build time: the
// pinned npm icons from KESTROV_ICON_DIR, the ones drawn here from KESTROV_DRAWN_ICON_DIR.
#define KESTROV_EMBED_ICON(symbol, dir, file) KESTROV_EMBED(kestrov_icon_##symbol, dir, file)

KESTROV_EMBED_ICON(a_large_small, KESTROV_ICON_DIR, "a-large-small.svg")
KESTROV_EMBED_ICON(arrow_down, KESTROV_ICON_DIR, "arrow-down.svg")
KESTROV_EMBED_ICON(arrow_left, KESTROV_ICON_DIR, "arrow-left.svg")
KESTROV_EMBED_ICON(arrow_right, KESTROV_ICON_DIR, "arrow-right.svg")
KESTROV_EMBED_ICON(arrow_up, KESTROV_ICON_DIR, "arrow-up.svg")
KESTROV_EMBED_ICON(asterisk, KESTROV_ICON_DIR, "asterisk.svg")
KESTROV_EMBED_ICON(ban, KESTROV_ICON_DIR, "ban.svg")
KESTROV_EMBED_ICON(battery, KESTROV_ICON_DIR, "battery.svg")
KESTROV_EMBED_ICON(battery_charging, KESTROV_ICON_DIR, "battery-charging.svg")
KESTROV_EMBED_ICON(battery_full, KESTROV_ICON_DIR, "battery-full.svg")
KESTROV_EMBED_ICON(battery_low, KESTROV_ICON_DIR, "battery-low.svg")
KESTROV_EMBED_ICON(battery_medium, KESTROV_ICON_DIR, "battery-medium.svg")
KESTROV_EMBED_ICON(battery_warning, KESTROV_ICON_DIR, "battery-warning.svg")
KESTROV_EMBED_ICON(bell, KESTROV_ICON_DIR, "bell.svg")
KESTROV_EMBED_ICON(book_open, KESTROV_ICON_DIR, "book-open.svg")
KESTROV_EMBED_ICON(bot, KESTROV_ICON_DIR, "bot.svg")
KESTROV_EMBED_ICON(building_2, KESTROV_ICON_DIR, "building-2.svg")
KESTROV_EMBED_ICON(calendar, KESTROV_ICON_DIR, "calendar.svg")
KESTROV_EMBED_ICON(case_sensitive, KESTROV_ICON_DIR, "case-sensitive.svg")
KESTROV_EMBED_ICON(chart_pie, KESTROV_ICON_DIR, "chart-pie.svg")
KESTROV_EMBED_ICON(check, KESTROV_ICON_DIR, "check.svg")
KESTROV_EMBED_ICON(chevron_down, KESTROV_ICON_DIR, "chevron-down.svg")
KESTROV_EMBED_ICON(chevron_left, KESTROV_ICON_DIR, "chevron-left.svg")
KESTROV_EMBED_ICON(chevron_right, KESTROV_ICON_DIR, "chevron-right.svg")
KESTROV_EMBED_ICON(chevron_up, KESTROV_ICON_DIR, "chevron-up.svg")
KESTROV_EMBED_ICON(chevrons_up_down, KESTROV_ICON_DIR, "chevrons-up-down.svg")
KESTROV_EMBED_ICON(circle_alert, KESTROV_ICON_DIR, "circle-alert.svg")
KESTROV_EMBED_ICON(circle_check, KESTROV_ICON_DIR, "circle-check.svg")
KESTROV_EMBED_ICON(circle_user, KESTROV_ICON_DIR, "circle-user.svg")
KESTROV_EMBED_ICON(circle_x, KESTROV_ICON_DIR, "circle-x.svg")
KESTROV_EMBED_ICON(close, KESTROV_DRAWN_ICON_DIR, "close.svg")
KESTROV_EMBED_ICON(copy, KESTROV_ICON_DIR, "copy.svg")
KESTROV_EMBED_ICON(cpu, KESTROV_ICON_DIR, "cpu.svg")
KESTROV_EMBED_ICON(dash, KESTROV_DRAWN_ICON_DIR, "dash.svg")
KESTROV_EMBED_ICON(delete, KESTROV_ICON_DIR, "delete.svg")
KESTROV_EMBED_ICON(ellipsis, KESTROV_ICON_DIR, "ellipsis.svg")
KESTROV_EMBED_ICON(ellipsis_vertical, KESTROV_ICON_DIR, "ellipsis-vertical.svg")
KESTROV_EMBED_ICON(external_link, KESTROV_ICON_DIR, "external-link.svg")
KESTROV_EMBED_ICON(eye, KESTROV_ICON_DIR, "eye.svg")
KESTROV_EMBED_ICON(eye_off, KESTROV_ICON_DIR, "eye-off.svg")
KESTROV_EMBED_ICON(file, KESTROV_ICON_DIR, "file.svg")
KESTROV_EMBED_ICON(file_text, KESTROV_ICON_DIR, "file-text.svg")
KESTROV_EMBED_ICON(folder, KESTROV_ICON_DIR, "folder.svg")
KESTROV_EMBED_ICON(folder_closed, KESTROV_ICON_DIR, "folder-closed.svg")
KESTROV_EMBED_ICON(folder_open, KESTROV_ICON_DIR, "folder-open.svg")
KESTROV_EMBED_ICON(frame, KESTROV_ICON_DIR, "frame.svg")
KESTROV_EMBED_ICON(gallery_vertical_end, KESTROV_ICON_DIR, "gallery-vertical-end.svg")
KESTROV_EMBED_ICON(github, KESTROV_DRAWN_ICON_DIR, "github.svg")
KESTROV_EMBED_ICON(globe, KESTROV_ICON_DIR, "globe.svg")
KESTROV_EMBED_ICON(hard_drive, KESTROV_ICON_DIR, "hard-drive.svg")
KESTROV_EMBED_ICON(heart, KESTROV_ICON_DIR, "heart.svg")
KESTROV_EMBED_ICON(heart_off, KESTROV_ICON_DIR, "heart-off.svg")
KESTROV_EMBED_ICON(inbox, KESTROV_ICON_DIR, "inbox.svg")
KESTROV_EMBED_ICON(info, KESTROV_ICON_DIR, "info.svg")
KESTROV_EMBED_ICON(inspector, KESTROV_DRAWN_ICON_DIR, "inspector.svg")
KESTROV_EMBED_ICON(layout_dashboard, KESTROV_ICON_DIR, "layout-dashboard.svg")
KESTROV_EMBED_ICON(loader, KESTROV_ICON_DIR, "loader.svg")
KESTROV_EMBED_ICON(loader_circle, KESTROV_ICON_DIR, "loader-circle.svg")
KESTROV_EMBED_ICON(map, KESTROV_ICON_DIR, "map.svg")
KESTROV_EMBED_ICON(maximize, KESTROV_ICON_DIR, "maximize.svg")
KESTROV_EMBED_ICON(memory_stick, KESTROV_ICON_DIR, "memory-stick.svg")
KESTROV_EMBED_ICON(menu, KESTROV_ICON_DIR, "menu.svg")
KESTROV_EMBED_ICON(mic, KESTROV_ICON_DIR, "mic.svg")
KESTROV_EMBED_ICON(minimize, KESTROV_ICON_DIR, "minimize.svg")
KESTROV_EMBED_ICON(minus, KESTROV_ICON_DIR, "minus.svg")
KESTROV_EMBED_ICON(moon, KESTROV_ICON_DIR, "moon.svg")
KESTROV_EMBED_ICON(network, KESTROV_ICON_DIR, "network.svg")
KESTROV_EMBED_ICON(palette, KESTROV_ICON_DIR, "palette.svg")
KESTROV_EMBED_ICON(panel_bottom, KESTROV_ICON_DIR, "panel-bottom.svg")
KESTROV_EMBED_ICON(panel_bottom_open, KESTROV_ICON_DIR, "panel-bottom-open.svg")
KESTROV_EMBED_ICON(panel_left, KESTROV_ICON_DIR, "panel-left.svg")
KESTROV_EMBED_ICON(panel_left_close, KESTROV_ICON_DIR, "panel-left-close.svg")
KESTROV_EMBED_ICON(panel_left_open, KESTROV_ICON_DIR, "panel-left-open.svg")
KESTROV_EMBED_ICON(panel_right, KESTROV_ICON_DIR, "panel-right.svg")
KESTROV_EMBED_ICON(panel_right_close, KESTROV_ICON_DIR, "panel-right-close.svg")
KESTROV_EMBED_ICON(panel_right_open, KESTROV_ICON_DIR, "panel-right-open.svg")
KESTROV_EMBED_ICON(pause, KESTROV_ICON_DIR, "pause.svg")
KESTROV_EMBED_ICON(play, KESTROV_ICON_DIR, "play.svg")
KESTROV_EMBED_ICON(plus, KESTROV_ICON_DIR, "plus.svg")
KESTROV_EMBED_ICON(redo, KESTROV_ICON_DIR, "redo.svg")
KESTROV_EMBED_ICON(redo_2, KESTROV_ICON_DIR, "redo-2.svg")
KESTROV_EMBED_ICON(refresh_cw, KESTROV_ICON_DIR, "refresh-cw.svg")
KESTROV_EMBED_ICON(replace, KESTROV_ICON_DIR, "replace.svg")
KESTROV_EMBED_ICON(resize_corner, KESTROV_DRAWN_ICON_DIR, "resize-corner.svg")
KESTROV_EMBED_ICON(rotate_cw, KESTROV_ICON_DIR, "rotate-cw.svg")
KESTROV_EMBED_ICON(search, KESTROV_ICON_DIR, "search.svg")
KESTROV_EMBED_ICON(settings, KESTROV_ICON_DIR, "settings.svg")
KESTROV_EMBED_ICON(settings_2, KESTROV_ICON_DIR, "settings-2.svg")
KESTROV_EMBED_ICON(sort_ascending, KESTROV_DRAWN_ICON_DIR, "sort-ascending.svg")
KESTROV_EMBED_ICON(sort_descending, KESTROV_DRAWN_ICON_DIR, "sort-descending.svg")
KESTROV_EMBED_ICON(square, KESTROV_ICON_DIR, "square.svg")
KESTROV_EMBED_ICON(square_terminal, KESTROV_ICON_DIR, "square-terminal.svg")
KESTROV_EMBED_ICON(star, KESTROV_ICON_DIR, "star.svg")
KESTROV_EMBED_ICON(star_fill, KESTROV_DRAWN_ICON_DIR, "star-fill.svg")
KESTROV_EMBED_ICON(star_off, KESTROV_ICON_DIR, "star-off.svg")
KESTROV_EMBED_ICON(sun, KESTROV_ICON_DIR, "sun.svg")
KESTROV_EMBED_ICON(thumbs_down, KESTROV_ICON_DIR, "thumbs-down.svg")
KESTROV_EMBED_ICON(thumbs_up, KESTROV_ICON_DIR, "thumbs-up.svg")
KESTROV_EMBED_ICON(triangle_alert, KESTROV_ICON_DIR, "triangle-alert.svg")
KESTROV_EMBED_ICON(undo, KESTROV_ICON_DIR, "undo.svg")
KESTROV_EMBED_ICON(undo_2, KESTROV_ICON_DIR, "undo-2.svg")
KESTROV_EMBED_ICON(user, KESTROV_ICON_DIR, "user.svg")
KESTROV_EMBED_ICON(window_close, KESTROV_DRAWN_ICON_DIR, "window-close.svg")
KESTROV_EMBED_ICON(window_maximize, KESTROV_DRAWN_ICON_DIR, "window-maximize.svg")
KESTROV_EMBED_ICON(window_minimize, KESTROV_DRAWN_ICON_DIR, "window-minimize.svg")
KESTROV_EMBED_ICON(window_restore, KESTROV_DRAWN_ICON_DIR, "window-restore.svg")

namespace widgets {

#define ICON_BYTES(symbol)           \
  std::string_view(                  \
      kestrov_icon_##symbol##_begin, \
      static_cast<std::size_t>(kestrov_icon_##symbol##_end - kestrov_icon_##symbol##_begin))

std::string_view icon_file(IconName icon) {
  static const std::array<std::string_view, ICON_COUNT> files{{
      ICON_BYTES(a_large_small),
      ICON_BYTES(arrow_down),
      ICON_BYTES(arrow_left),
      ICON_BYTES(arrow_right),
      ICON_BYTES(arrow_up),
      ICON_BYTES(asterisk),
      ICON_BYTES(ban),
      ICON_BYTES(battery),
      ICON_BYTES(battery_charging),
      ICON_BYTES(battery_full),
      ICON_BYTES(battery_low),
      ICON_BYTES(battery_medium),
      ICON_BYTES(battery_warning),
      ICON_BYTES(bell),
      ICON_BYTES(book_open),
      ICON_BYTES(bot),
      ICON_BYTES(building_2),
      ICON_BYTES(calendar),
      ICON_BYTES(case_sensitive),
      ICON_BYTES(chart_pie),
      ICON_BYTES(check),
      ICON_BYTES(chevron_down),
      ICON_BYTES(chevron_left),
      ICON_BYTES(chevron_right),
      ICON_BYTES(chevron_up),
      ICON_BYTES(chevrons_up_down),
      ICON_BYTES(circle_alert),
      ICON_BYTES(circle_check),
      ICON_BYTES(circle_user),
      ICON_BYTES(circle_x),
      ICON_BYTES(close),
      ICON_BYTES(copy),
      ICON_BYTES(cpu),
      ICON_BYTES(dash),
      ICON_BYTES(delete),
      ICON_BYTES(ellipsis),
      ICON_BYTES(ellipsis_vertical),
      ICON_BYTES(external_link),
      ICON_BYTES(eye),
      ICON_BYTES(eye_off),
      ICON_BYTES(file),
      ICON_BYTES(file_text),
      ICON_BYTES(folder),
      ICON_BYTES(folder_closed),
      ICON_BYTES(folder_open),
      ICON_BYTES(frame),
      ICON_BYTES(gallery_vertical_end),
      ICON_BYTES(github),
      ICON_BYTES(globe),
      ICON_BYTES(hard_drive),
      ICON_BYTES(heart),
      ICON_BYTES(heart_off),
      ICON_BYTES(inbox),
      ICON_BYTES(info),
      ICON_BYTES(inspector),
      ICON_BYTES(layout_dashboard),
      ICON_BYTES(loader),
      ICON_BYTES(loader_circle),
      ICON_BYTES(map),
      ICON_BYTES(maximize),
      ICON_BYTES(memory_stick),
      ICON_BYTES(menu),
      ICON_BYTES(mic),
      ICON_BYTES(minimize),
      ICON_BYTES(minus),
      ICON_BYTES(moon),
      ICON_BYTES(network),
      ICON_BYTES(palette),
      ICON_BYTES(panel_bottom),
      ICON_BYTES(panel_bottom_open),
      ICON_BYTES(panel_left),
      ICON_BYTES(panel_left_close),
      ICON_BYTES(panel_left_open),
      ICON_BYTES(panel_right),
      ICON_BYTES(panel_right_close),
      ICON_BYTES(panel_right_open),
      ICON_BYTES(pause),
      ICON_BYTES(play),
      ICON_BYTES(plus),
      ICON_BYTES(redo),
      ICON_BYTES(redo_2),
      ICON_BYTES(refresh_cw),
      ICON_BYTES(replace),
      ICON_BYTES(resize_corner),
      ICON_BYTES(rotate_cw),
      ICON_BYTES(search),
      ICON_BYTES(settings),
      ICON_BYTES(settings_2),
      ICON_BYTES(sort_ascending),
      ICON_BYTES(sort_descending),
      ICON_BYTES(square),
      ICON_BYTES(square_terminal),
      ICON_BYTES(star),
      ICON_BYTES(star_fill),
      ICON_BYTES(star_off),
      ICON_BYTES(sun),
      ICON_BYTES(thumbs_down),
      ICON_BYTES(thumbs_up),
      ICON_BYTES(triangle_alert),
      ICON_BYTES(undo),
      ICON_BYTES(undo_2),
      ICON_BYTES(user),
      ICON_BYTES(window_close),
      ICON_BYTES(window_maximize),
      ICON_BYTES(window_minimize),
      ICON_BYTES(window_restore),
  }};
  auto number = static_cast<std::size_t>(icon);
  return number < ICON_COUNT ? files[number] : std::string_view();
}

}  // namespace widgets

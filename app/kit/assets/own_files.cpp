#include "app/kit/assets/own_files.h"

#include <algorithm>
#include <array>

#include "kernel/embed_file.h"

// The hashes of the files below: a changed file changes this unit for a compiler cache.
#include KESTROV_EMBED_STAMP

// The app's own files are pulled into the read-only data of the program at build time:
// icons from the pinned npm artwork (KESTROV_ICON_DIR), the rest from this folder
// (KESTROV_KIT_ASSET_DIR).
#define KESTROV_EMBED_FILE(symbol, dir, file) KESTROV_EMBED(kestrov_kit_##symbol, dir, file)

KESTROV_EMBED_FILE(icon_app_window, KESTROV_ICON_DIR, "app-window.svg")
KESTROV_EMBED_FILE(icon_archive, KESTROV_ICON_DIR, "archive.svg")
KESTROV_EMBED_FILE(icon_archive_restore, KESTROV_ICON_DIR, "archive-restore.svg")
KESTROV_EMBED_FILE(icon_at_sign, KESTROV_ICON_DIR, "at-sign.svg")
KESTROV_EMBED_FILE(icon_atom, KESTROV_ICON_DIR, "atom.svg")
KESTROV_EMBED_FILE(icon_bell_off, KESTROV_ICON_DIR, "bell-off.svg")
KESTROV_EMBED_FILE(icon_blocks, KESTROV_ICON_DIR, "blocks.svg")
KESTROV_EMBED_FILE(icon_book_open, KESTROV_ICON_DIR, "book-open.svg")
KESTROV_EMBED_FILE(icon_bookmark, KESTROV_ICON_DIR, "bookmark.svg")
KESTROV_EMBED_FILE(icon_brain, KESTROV_ICON_DIR, "brain.svg")
KESTROV_EMBED_FILE(icon_brain_circuit, KESTROV_ICON_DIR, "brain-circuit.svg")
KESTROV_EMBED_FILE(icon_bug, KESTROV_ICON_DIR, "bug.svg")
KESTROV_EMBED_FILE(icon_calendar, KESTROV_ICON_DIR, "calendar.svg")
KESTROV_EMBED_FILE(icon_calendar_clock, KESTROV_ICON_DIR, "calendar-clock.svg")
KESTROV_EMBED_FILE(icon_camera, KESTROV_ICON_DIR, "camera.svg")
KESTROV_EMBED_FILE(icon_chart_column, KESTROV_ICON_DIR, "chart-column.svg")
KESTROV_EMBED_FILE(icon_check_check, KESTROV_ICON_DIR, "check-check.svg")
KESTROV_EMBED_FILE(icon_circle_dot, KESTROV_ICON_DIR, "circle-dot.svg")
KESTROV_EMBED_FILE(icon_circle_off, KESTROV_ICON_DIR, "circle-off.svg")
KESTROV_EMBED_FILE(icon_circle_question_mark, KESTROV_ICON_DIR, "circle-question-mark.svg")
KESTROV_EMBED_FILE(icon_circle_stop, KESTROV_ICON_DIR, "circle-stop.svg")
KESTROV_EMBED_FILE(icon_clock_3, KESTROV_ICON_DIR, "clock-3.svg")
KESTROV_EMBED_FILE(icon_command, KESTROV_ICON_DIR, "command.svg")
KESTROV_EMBED_FILE(icon_cpu, KESTROV_ICON_DIR, "cpu.svg")
KESTROV_EMBED_FILE(icon_download, KESTROV_ICON_DIR, "download.svg")
KESTROV_EMBED_FILE(icon_eye, KESTROV_ICON_DIR, "eye.svg")
KESTROV_EMBED_FILE(icon_eye_off, KESTROV_ICON_DIR, "eye-off.svg")
KESTROV_EMBED_FILE(icon_feather, KESTROV_ICON_DIR, "feather.svg")
KESTROV_EMBED_FILE(icon_file_diff, KESTROV_ICON_DIR, "file-diff.svg")
KESTROV_EMBED_FILE(icon_file_pen, KESTROV_ICON_DIR, "file-pen.svg")
KESTROV_EMBED_FILE(icon_flame, KESTROV_ICON_DIR, "flame.svg")
KESTROV_EMBED_FILE(icon_flask_conical, KESTROV_ICON_DIR, "flask-conical.svg")
KESTROV_EMBED_FILE(icon_folder_git_2, KESTROV_ICON_DIR, "folder-git-2.svg")
KESTROV_EMBED_FILE(icon_folder_plus, KESTROV_ICON_DIR, "folder-plus.svg")
KESTROV_EMBED_FILE(icon_folder_tree, KESTROV_ICON_DIR, "folder-tree.svg")
KESTROV_EMBED_FILE(icon_folders, KESTROV_ICON_DIR, "folders.svg")
KESTROV_EMBED_FILE(icon_gauge, KESTROV_ICON_DIR, "gauge.svg")
KESTROV_EMBED_FILE(icon_git_branch, KESTROV_ICON_DIR, "git-branch.svg")
KESTROV_EMBED_FILE(icon_git_commit_horizontal, KESTROV_ICON_DIR, "git-commit-horizontal.svg")
KESTROV_EMBED_FILE(icon_git_fork, KESTROV_ICON_DIR, "git-fork.svg")
KESTROV_EMBED_FILE(icon_git_merge, KESTROV_ICON_DIR, "git-merge.svg")
KESTROV_EMBED_FILE(icon_git_pull_request, KESTROV_ICON_DIR, "git-pull-request.svg")
KESTROV_EMBED_FILE(icon_globe, KESTROV_ICON_DIR, "globe.svg")
KESTROV_EMBED_FILE(icon_hand, KESTROV_ICON_DIR, "hand.svg")
KESTROV_EMBED_FILE(icon_hard_drive, KESTROV_ICON_DIR, "hard-drive.svg")
KESTROV_EMBED_FILE(icon_image, KESTROV_ICON_DIR, "image.svg")
KESTROV_EMBED_FILE(icon_import, KESTROV_ICON_DIR, "import.svg")
KESTROV_EMBED_FILE(icon_keyboard, KESTROV_ICON_DIR, "keyboard.svg")
KESTROV_EMBED_FILE(icon_laptop, KESTROV_ICON_DIR, "laptop.svg")
KESTROV_EMBED_FILE(icon_layers, KESTROV_ICON_DIR, "layers.svg")
KESTROV_EMBED_FILE(icon_lightbulb, KESTROV_ICON_DIR, "lightbulb.svg")
KESTROV_EMBED_FILE(icon_link, KESTROV_ICON_DIR, "link.svg")
KESTROV_EMBED_FILE(icon_list_checks, KESTROV_ICON_DIR, "list-checks.svg")
KESTROV_EMBED_FILE(icon_list_todo, KESTROV_ICON_DIR, "list-todo.svg")
KESTROV_EMBED_FILE(icon_message_circle, KESTROV_ICON_DIR, "message-circle.svg")
KESTROV_EMBED_FILE(icon_message_square_text, KESTROV_ICON_DIR, "message-square-text.svg")
KESTROV_EMBED_FILE(icon_mic, KESTROV_ICON_DIR, "mic.svg")
KESTROV_EMBED_FILE(icon_monitor, KESTROV_ICON_DIR, "monitor.svg")
KESTROV_EMBED_FILE(icon_moon, KESTROV_ICON_DIR, "moon.svg")
KESTROV_EMBED_FILE(icon_mouse_pointer_click, KESTROV_ICON_DIR, "mouse-pointer-click.svg")
KESTROV_EMBED_FILE(icon_notebook_pen, KESTROV_ICON_DIR, "notebook-pen.svg")
KESTROV_EMBED_FILE(icon_package, KESTROV_ICON_DIR, "package.svg")
KESTROV_EMBED_FILE(icon_paperclip, KESTROV_ICON_DIR, "paperclip.svg")
KESTROV_EMBED_FILE(icon_pencil, KESTROV_ICON_DIR, "pencil.svg")
KESTROV_EMBED_FILE(icon_pin, KESTROV_ICON_DIR, "pin.svg")
KESTROV_EMBED_FILE(icon_play, KESTROV_ICON_DIR, "play.svg")
KESTROV_EMBED_FILE(icon_plug, KESTROV_ICON_DIR, "plug.svg")
KESTROV_EMBED_FILE(icon_puzzle, KESTROV_ICON_DIR, "puzzle.svg")
KESTROV_EMBED_FILE(icon_radio, KESTROV_ICON_DIR, "radio.svg")
KESTROV_EMBED_FILE(icon_refresh_cw, KESTROV_ICON_DIR, "refresh-cw.svg")
KESTROV_EMBED_FILE(icon_repeat, KESTROV_ICON_DIR, "repeat.svg")
KESTROV_EMBED_FILE(icon_rocket, KESTROV_ICON_DIR, "rocket.svg")
KESTROV_EMBED_FILE(icon_rotate_ccw, KESTROV_ICON_DIR, "rotate-ccw.svg")
KESTROV_EMBED_FILE(icon_scan_search, KESTROV_ICON_DIR, "scan-search.svg")
KESTROV_EMBED_FILE(icon_server, KESTROV_ICON_DIR, "server.svg")
KESTROV_EMBED_FILE(icon_settings, KESTROV_ICON_DIR, "settings.svg")
KESTROV_EMBED_FILE(icon_share_2, KESTROV_ICON_DIR, "share-2.svg")
KESTROV_EMBED_FILE(icon_shield_alert, KESTROV_ICON_DIR, "shield-alert.svg")
KESTROV_EMBED_FILE(icon_shield_check, KESTROV_ICON_DIR, "shield-check.svg")
KESTROV_EMBED_FILE(icon_sliders_horizontal, KESTROV_ICON_DIR, "sliders-horizontal.svg")
KESTROV_EMBED_FILE(icon_smartphone, KESTROV_ICON_DIR, "smartphone.svg")
KESTROV_EMBED_FILE(icon_sparkles, KESTROV_ICON_DIR, "sparkles.svg")
KESTROV_EMBED_FILE(icon_split, KESTROV_ICON_DIR, "split.svg")
KESTROV_EMBED_FILE(icon_square_check_big, KESTROV_ICON_DIR, "square-check-big.svg")
KESTROV_EMBED_FILE(icon_square_terminal, KESTROV_ICON_DIR, "square-terminal.svg")
KESTROV_EMBED_FILE(icon_store, KESTROV_ICON_DIR, "store.svg")
KESTROV_EMBED_FILE(icon_sun, KESTROV_ICON_DIR, "sun.svg")
KESTROV_EMBED_FILE(icon_table_of_contents, KESTROV_ICON_DIR, "table-of-contents.svg")
KESTROV_EMBED_FILE(icon_tablet, KESTROV_ICON_DIR, "tablet.svg")
KESTROV_EMBED_FILE(icon_timer, KESTROV_ICON_DIR, "timer.svg")
KESTROV_EMBED_FILE(icon_triangle_alert, KESTROV_ICON_DIR, "triangle-alert.svg")
KESTROV_EMBED_FILE(icon_volume_2, KESTROV_ICON_DIR, "volume-2.svg")
KESTROV_EMBED_FILE(icon_wallet, KESTROV_ICON_DIR, "wallet.svg")
KESTROV_EMBED_FILE(icon_wand_sparkles, KESTROV_ICON_DIR, "wand-sparkles.svg")
KESTROV_EMBED_FILE(icon_webhook, KESTROV_ICON_DIR, "webhook.svg")
KESTROV_EMBED_FILE(icon_zap, KESTROV_ICON_DIR, "zap.svg")
KESTROV_EMBED_FILE(icon_zap_fill, KESTROV_KIT_ASSET_DIR, "drawn/zap-fill.svg")
KESTROV_EMBED_FILE(brand_arms, KESTROV_KIT_ASSET_DIR, "brand/arms.svg")
KESTROV_EMBED_FILE(brand_cursor, KESTROV_KIT_ASSET_DIR, "brand/cursor.svg")
KESTROV_EMBED_FILE(provider_anthropic, KESTROV_KIT_ASSET_DIR, "providers/anthropic.png")
KESTROV_EMBED_FILE(provider_claude, KESTROV_KIT_ASSET_DIR, "providers/claude.png")
KESTROV_EMBED_FILE(provider_cohere, KESTROV_KIT_ASSET_DIR, "providers/cohere.png")
KESTROV_EMBED_FILE(provider_copilot, KESTROV_KIT_ASSET_DIR, "providers/copilot.png")
KESTROV_EMBED_FILE(provider_deepseek, KESTROV_KIT_ASSET_DIR, "providers/deepseek.png")
KESTROV_EMBED_FILE(provider_doubao, KESTROV_KIT_ASSET_DIR, "providers/doubao.png")
KESTROV_EMBED_FILE(provider_gemini, KESTROV_KIT_ASSET_DIR, "providers/gemini.png")
KESTROV_EMBED_FILE(provider_groq, KESTROV_KIT_ASSET_DIR, "providers/groq.png")
KESTROV_EMBED_FILE(provider_hunyuan, KESTROV_KIT_ASSET_DIR, "providers/hunyuan.png")
KESTROV_EMBED_FILE(provider_kestrov, KESTROV_KIT_ASSET_DIR, "providers/kestrov.png")
KESTROV_EMBED_FILE(provider_kimi, KESTROV_KIT_ASSET_DIR, "providers/kimi.png")
KESTROV_EMBED_FILE(provider_kiro, KESTROV_KIT_ASSET_DIR, "providers/kiro.png")
KESTROV_EMBED_FILE(provider_meta, KESTROV_KIT_ASSET_DIR, "providers/meta.png")
KESTROV_EMBED_FILE(provider_minimax, KESTROV_KIT_ASSET_DIR, "providers/minimax.png")
KESTROV_EMBED_FILE(provider_mistral, KESTROV_KIT_ASSET_DIR, "providers/mistral.png")
KESTROV_EMBED_FILE(provider_muse, KESTROV_KIT_ASSET_DIR, "providers/muse.png")
KESTROV_EMBED_FILE(provider_nvidia, KESTROV_KIT_ASSET_DIR, "providers/nvidia.png")
KESTROV_EMBED_FILE(provider_openai, KESTROV_KIT_ASSET_DIR, "providers/openai.png")
KESTROV_EMBED_FILE(provider_perplexity, KESTROV_KIT_ASSET_DIR, "providers/perplexity.png")
KESTROV_EMBED_FILE(provider_qianfan, KESTROV_KIT_ASSET_DIR, "providers/qianfan.png")
KESTROV_EMBED_FILE(provider_qwen, KESTROV_KIT_ASSET_DIR, "providers/qwen.png")
KESTROV_EMBED_FILE(provider_vidiz, KESTROV_KIT_ASSET_DIR, "providers/vidiz.png")
KESTROV_EMBED_FILE(provider_xai, KESTROV_KIT_ASSET_DIR, "providers/xai.png")
KESTROV_EMBED_FILE(provider_zhipu, KESTROV_KIT_ASSET_DIR, "providers/zhipu.png")

namespace kestrov_ide::kit {
namespace {

#define FILE_BYTES(symbol)          \
  std::string_view(                 \
      kestrov_kit_##symbol##_begin, \
      static_cast<std::size_t>(kestrov_kit_##symbol##_end - kestrov_kit_##symbol##_begin))

// In byte order of the path, for bisection. The kimi and moonshot logos are one file.
const std::array<OwnFile, 124>& files() {
  static const std::array<OwnFile, 124> all{{
      {"brand/arms.svg", FILE_BYTES(brand_arms)},
      {"brand/cursor.svg", FILE_BYTES(brand_cursor)},
      {"icons/app-window.svg", FILE_BYTES(icon_app_window)},
      {"icons/archive-restore.svg", FILE_BYTES(icon_archive_restore)},
      {"icons/archive.svg", FILE_BYTES(icon_archive)},
      {"icons/at-sign.svg", FILE_BYTES(icon_at_sign)},
      {"icons/atom.svg", FILE_BYTES(icon_atom)},
      {"icons/bell-off.svg", FILE_BYTES(icon_bell_off)},
      {"icons/blocks.svg", FILE_BYTES(icon_blocks)},
      {"icons/book-open.svg", FILE_BYTES(icon_book_open)},
      {"icons/bookmark.svg", FILE_BYTES(icon_bookmark)},
      {"icons/brain-circuit.svg", FILE_BYTES(icon_brain_circuit)},
      {"icons/brain.svg", FILE_BYTES(icon_brain)},
      {"icons/bug.svg", FILE_BYTES(icon_bug)},
      {"icons/calendar-clock.svg", FILE_BYTES(icon_calendar_clock)},
      {"icons/calendar.svg", FILE_BYTES(icon_calendar)},
      {"icons/camera.svg", FILE_BYTES(icon_camera)},
      {"icons/chart-column.svg", FILE_BYTES(icon_chart_column)},
      {"icons/check-check.svg", FILE_BYTES(icon_check_check)},
      {"icons/circle-dot.svg", FILE_BYTES(icon_circle_dot)},
      {"icons/circle-off.svg", FILE_BYTES(icon_circle_off)},
      {"icons/circle-question-mark.svg", FILE_BYTES(icon_circle_question_mark)},
      {"icons/circle-stop.svg", FILE_BYTES(icon_circle_stop)},
      {"icons/clock-3.svg", FILE_BYTES(icon_clock_3)},
      {"icons/command.svg", FILE_BYTES(icon_command)},
      {"icons/cpu.svg", FILE_BYTES(icon_cpu)},
      {"icons/download.svg", FILE_BYTES(icon_download)},
      {"icons/eye-off.svg", FILE_BYTES(icon_eye_off)},
      {"icons/eye.svg", FILE_BYTES(icon_eye)},
      {"icons/feather.svg", FILE_BYTES(icon_feather)},
      {"icons/file-diff.svg", FILE_BYTES(icon_file_diff)},
      {"icons/file-pen.svg", FILE_BYTES(icon_file_pen)},
      {"icons/flame.svg", FILE_BYTES(icon_flame)},
      {"icons/flask-conical.svg", FILE_BYTES(icon_flask_conical)},
      {"icons/folder-git-2.svg", FILE_BYTES(icon_folder_git_2)},
      {"icons/folder-plus.svg", FILE_BYTES(icon_folder_plus)},
      {"icons/folder-tree.svg", FILE_BYTES(icon_folder_tree)},
      {"icons/folders.svg", FILE_BYTES(icon_folders)},
      {"icons/gauge.svg", FILE_BYTES(icon_gauge)},
      {"icons/git-branch.svg", FILE_BYTES(icon_git_branch)},
      {"icons/git-commit-horizontal.svg", FILE_BYTES(icon_git_commit_horizontal)},
      {"icons/git-fork.svg", FILE_BYTES(icon_git_fork)},
      {"icons/git-merge.svg", FILE_BYTES(icon_git_merge)},
      {"icons/git-pull-request.svg", FILE_BYTES(icon_git_pull_request)},
      {"icons/globe.svg", FILE_BYTES(icon_globe)},
      {"icons/hand.svg", FILE_BYTES(icon_hand)},
      {"icons/hard-drive.svg", FILE_BYTES(icon_hard_drive)},
      {"icons/image.svg", FILE_BYTES(icon_image)},
      {"icons/import.svg", FILE_BYTES(icon_import)},
      {"icons/keyboard.svg", FILE_BYTES(icon_keyboard)},
      {"icons/laptop.svg", FILE_BYTES(icon_laptop)},
      {"icons/layers.svg", FILE_BYTES(icon_layers)},
      {"icons/lightbulb.svg", FILE_BYTES(icon_lightbulb)},
      {"icons/link.svg", FILE_BYTES(icon_link)},
      {"icons/list-checks.svg", FILE_BYTES(icon_list_checks)},
      {"icons/list-todo.svg", FILE_BYTES(icon_list_todo)},
      {"icons/message-circle.svg", FILE_BYTES(icon_message_circle)},
      {"icons/message-square-text.svg", FILE_BYTES(icon_message_square_text)},
      {"icons/mic.svg", FILE_BYTES(icon_mic)},
      {"icons/monitor.svg", FILE_BYTES(icon_monitor)},
      {"icons/moon.svg", FILE_BYTES(icon_moon)},
      {"icons/mouse-pointer-click.svg", FILE_BYTES(icon_mouse_pointer_click)},
      {"icons/notebook-pen.svg", FILE_BYTES(icon_notebook_pen)},
      {"icons/package.svg", FILE_BYTES(icon_package)},
      {"icons/paperclip.svg", FILE_BYTES(icon_paperclip)},
      {"icons/pencil.svg", FILE_BYTES(icon_pencil)},
      {"icons/pin.svg", FILE_BYTES(icon_pin)},
      {"icons/play.svg", FILE_BYTES(icon_play)},
      {"icons/plug.svg", FILE_BYTES(icon_plug)},
      {"icons/puzzle.svg", FILE_BYTES(icon_puzzle)},
      {"icons/radio.svg", FILE_BYTES(icon_radio)},
      {"icons/refresh-cw.svg", FILE_BYTES(icon_refresh_cw)},
      {"icons/repeat.svg", FILE_BYTES(icon_repeat)},
      {"icons/rocket.svg", FILE_BYTES(icon_rocket)},
      {"icons/rotate-ccw.svg", FILE_BYTES(icon_rotate_ccw)},
      {"icons/scan-search.svg", FILE_BYTES(icon_scan_search)},
      {"icons/server.svg", FILE_BYTES(icon_server)},
      {"icons/settings.svg", FILE_BYTES(icon_settings)},
      {"icons/share-2.svg", FILE_BYTES(icon_share_2)},
      {"icons/shield-alert.svg", FILE_BYTES(icon_shield_alert)},
      {"icons/shield-check.svg", FILE_BYTES(icon_shield_check)},
      {"icons/sliders-horizontal.svg", FILE_BYTES(icon_sliders_horizontal)},
      {"icons/smartphone.svg", FILE_BYTES(icon_smartphone)},
      {"icons/sparkles.svg", FILE_BYTES(icon_sparkles)},
      {"icons/split.svg", FILE_BYTES(icon_split)},
      {"icons/square-check-big.svg", FILE_BYTES(icon_square_check_big)},
      {"icons/square-terminal.svg", FILE_BYTES(icon_square_terminal)},
      {"icons/store.svg", FILE_BYTES(icon_store)},
      {"icons/sun.svg", FILE_BYTES(icon_sun)},
      {"icons/table-of-contents.svg", FILE_BYTES(icon_table_of_contents)},
      {"icons/tablet.svg", FILE_BYTES(icon_tablet)},
      {"icons/timer.svg", FILE_BYTES(icon_timer)},
      {"icons/triangle-alert.svg", FILE_BYTES(icon_triangle_alert)},
      {"icons/volume-2.svg", FILE_BYTES(icon_volume_2)},
      {"icons/wallet.svg", FILE_BYTES(icon_wallet)},
      {"icons/wand-sparkles.svg", FILE_BYTES(icon_wand_sparkles)},
      {"icons/webhook.svg", FILE_BYTES(icon_webhook)},
      {"icons/zap-fill.svg", FILE_BYTES(icon_zap_fill)},
      {"icons/zap.svg", FILE_BYTES(icon_zap)},
      {"providers/anthropic.png", FILE_BYTES(provider_anthropic)},
      {"providers/claude.png", FILE_BYTES(provider_claude)},
      {"providers/cohere.png", FILE_BYTES(provider_cohere)},
      {"providers/copilot.png", FILE_BYTES(provider_copilot)},
      {"providers/deepseek.png", FILE_BYTES(provider_deepseek)},
      {"providers/doubao.png", FILE_BYTES(provider_doubao)},
      {"providers/gemini.png", FILE_BYTES(provider_gemini)},
      {"providers/groq.png", FILE_BYTES(provider_groq)},
      {"providers/hunyuan.png", FILE_BYTES(provider_hunyuan)},
      {"providers/kestrov.png", FILE_BYTES(provider_kestrov)},
      {"providers/kimi.png", FILE_BYTES(provider_kimi)},
      {"providers/kiro.png", FILE_BYTES(provider_kiro)},
      {"providers/meta.png", FILE_BYTES(provider_meta)},
      {"providers/minimax.png", FILE_BYTES(provider_minimax)},
      {"providers/mistral.png", FILE_BYTES(provider_mistral)},
      {"providers/moonshot.png", FILE_BYTES(provider_kimi)},
      {"providers/muse.png", FILE_BYTES(provider_muse)},
      {"providers/nvidia.png", FILE_BYTES(provider_nvidia)},
      {"providers/openai.png", FILE_BYTES(provider_openai)},
      {"providers/perplexity.png", FILE_BYTES(provider_perplexity)},
      {"providers/qianfan.png", FILE_BYTES(provider_qianfan)},
      {"providers/qwen.png", FILE_BYTES(provider_qwen)},
      {"providers/vidiz.png", FILE_BYTES(provider_vidiz)},
      {"providers/xai.png", FILE_BYTES(provider_xai)},
      {"providers/zhipu.png", FILE_BYTES(provider_zhipu)},
  }};
  return all;
}

}  // namespace

std::span<const OwnFile> own_files() {
  return files();
}

std::optional<std::string_view> own_file(std::string_view path) {
  const auto& all = files();
  auto found =
      std::lower_bound(all.begin(), all.end(), path,
                       [](const OwnFile& file, std::string_view p) { return file.path < p; });
  if (found == all.end() || found->path != path) return std::nullopt;
  return found->bytes;
}

}  // namespace kestrov_ide::kit

#include "app/workspace/turn_cards/changed_files_texts.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::turn_cards {

using kestrov_kernel::UI_ENGLISH;

namespace {

bool english() {
  return UI_ENGLISH.load(std::memory_order_relaxed);
}

}  // namespace

std::string changed_files_label(std::size_t files) {
  if (!english()) return fmt::format("Đã sửa {} file", files);
  if (files == 1) return "Changed 1 file";
  return fmt::format("Changed {} files", files);
}

std::string expand_files_label(std::size_t expandable, std::size_t files) {
  if (expandable < files) {
    if (!english())
      return fmt::format("Mở rộng đồng loạt {}/{} file (≤ 200 dòng) ngay trong phiên", expandable,
                         files);
    return fmt::format("Expand {}/{} files (≤ 200 lines) directly in this session", expandable,
                       files);
  }
  if (!english()) return fmt::format("Mở rộng đồng loạt {} file ngay trong phiên", expandable);
  return fmt::format("Expand all {} files directly in this session", expandable);
}

std::string inline_diff_tooltip(std::uint64_t lines) {
  if (!english())
    return fmt::format("Mở rộng xem trực tiếp {} dòng sửa, xoá ngay trong phiên", lines);
  return fmt::format("Expand to inspect {} diff lines directly in this session", lines);
}

std::string large_diff_tooltip(std::uint64_t lines) {
  if (!english())
    return fmt::format("File thay đổi lớn ({} dòng > 200) · bấm để mở trong tab Thay đổi", lines);
  return fmt::format("Large diff ({} lines > 200) · click to open in the Changes tab", lines);
}

std::string no_diff_tooltip() {
  return std::string(kestrov_kernel::tr(
      "Thay đổi này không kèm nội dung để xem tại chỗ · bấm để mở trong tab Thay đổi",
      "This change came without a diff to show here · click to open in the Changes tab"));
}

std::string collapse_diff_tooltip() {
  return std::string(kestrov_kernel::tr("Thu gọn", "Collapse"));
}

}  // namespace kestrov_ide::workspace::turn_cards

#include "widgets/diff/patch_errors.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace widgets::patch_errors {

using kestrov_kernel::tr;

WidgetError unreadable_hunk_header(std::size_t line) {
  return {fmt::format(
      fmt::runtime(tr("dòng {}: phần đầu hunk không đọc được", "line {}: unreadable hunk header")),
      line)};
}

WidgetError hunk_missing_lines(std::size_t line) {
  return {fmt::format(
      fmt::runtime(tr("dòng {}: hunk thiếu dòng", "line {}: the hunk is missing lines")), line)};
}

WidgetError no_diff() {
  return {std::string(tr("Văn bản này không chứa diff nào.", "The text holds no diff."))};
}

WidgetError hunk_does_not_match(std::size_t line) {
  return {fmt::format(fmt::runtime(tr("hunk ở dòng {} không còn khớp với tệp",
                                      "the hunk at line {} no longer matches the file")),
                      line)};
}

}  // namespace widgets::patch_errors

#include "app/workspace/editor_files/editor_file_texts.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::editor_files {

using kestrov_kernel::tr;

std::string could_not_open_file(std::string_view reason) {
  return fmt::format(fmt::runtime(tr("Không mở được file: {}", "Could not open the file: {}")),
                     reason);
}

std::string file_too_large(std::uintmax_t size) {
  return fmt::format(fmt::runtime(tr("File {} MB, quá lớn để mở trong editor.",
                                     "A {} MB file is too large for the editor.")),
                     size / (1024 * 1024));
}

std::string binary_file_refused() {
  return std::string(
      tr("File nhị phân, không mở trong editor.", "A binary file: the editor does not open it."));
}

std::string file_outside_folder(std::string_view path) {
  return fmt::format(fmt::runtime(tr("{} nằm ngoài thư mục dự án nên không được mở.",
                                     "{} lies outside the project folder: it was not opened.")),
                     path);
}

std::string could_not_save(std::string_view reason) {
  return fmt::format(fmt::runtime(tr("Chưa lưu được: {}", "Could not save: {}")), reason);
}

std::string save_changes_question(std::string_view title) {
  return fmt::format(fmt::runtime(tr("Lưu thay đổi trong {}?", "Save the changes to {}?")), title);
}

std::vector<std::string> save_changes_answers() {
  return {std::string(tr("Lưu", "Save")), std::string(tr("Không lưu", "Don't save")),
          std::string(tr("Hủy", "Cancel"))};
}

}  // namespace kestrov_ide::workspace::editor_files

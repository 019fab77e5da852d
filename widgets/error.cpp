#include "widgets/error.h"

#include "kernel/bilingual.h"

namespace widgets {

using kestrov_kernel::tr;

WidgetError WidgetError::prompt_without_answers() {
  return {std::string(tr("Hộp hỏi cần ít nhất một câu trả lời để chọn.",
                         "A prompt needs at least one answer to choose from."))};
}

WidgetError WidgetError::prompt_already_open() {
  return {std::string(tr("Cửa sổ này đang hỏi một câu khác; hãy trả lời câu đó trước.",
                         "This window is already asking a question; answer it first."))};
}

WidgetError WidgetError::stale_edit() {
  return {std::string(tr("Văn bản đã đổi sau khi thay đổi này được tính; hãy thử lại.",
                         "The text changed after this edit was computed; try again."))};
}

WidgetError WidgetError::overlapping_edits() {
  return {std::string(tr("Các thay đổi chồng lên nhau hoặc vượt quá cuối văn bản; không sửa gì.",
                         "The edits overlap or reach past the end of the text; nothing was "
                         "changed."))};
}

WidgetError WidgetError::read_only() {
  return {std::string(tr("File này chỉ xem, không sửa được ở đây.",
                         "This file is read-only here; it cannot be edited."))};
}

}  // namespace widgets

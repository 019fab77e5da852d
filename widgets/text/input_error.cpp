#include "widgets/text/input_error.h"

#include "kernel/bilingual.h"

namespace widgets {

InputError InputError::stale_edit() {
  return {
      std::string(kestrov_kernel::tr("Văn bản đã đổi sau khi thay đổi này được tính; hãy thử lại.",
                                     "The text changed after this edit was computed; try again."))};
}

}  // namespace widgets

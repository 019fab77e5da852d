#include "toolkit/platform_linux/file_dialog.h"

namespace toolkit::platform_linux {

FileDialogRequest FileDialogRequest::from(const OpenDialogOptions& options) {
  return {.save = false,
          .parent_window = options.parent_window,
          .title = options.title,
          .accept_label = options.accept_label,
          .directory = options.directory,
          .multiple = options.multiple,
          .filters = options.filters,
          .start_folder = options.start_folder};
}

FileDialogRequest FileDialogRequest::from(const SaveDialogOptions& options) {
  return {.save = true,
          .parent_window = options.parent_window,
          .title = options.title,
          .accept_label = options.accept_label,
          .filters = options.filters,
          .start_folder = options.start_folder,
          .suggested_name = options.suggested_name};
}

}  // namespace toolkit::platform_linux

#include "app/workspace/sessions/session_operation_texts.h"

#include <fmt/format.h>

#include "app/workspace/sign_in/friendly_core_error.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::sessions {

using kestrov_kernel::tr;

std::string archived_session_notice(std::string_view title) {
  return fmt::format(fmt::runtime(tr("Đã lưu trữ phiên «{}».", "Archived session “{}”.")), title);
}

std::string renamed_session_notice(std::string_view title) {
  return fmt::format(fmt::runtime(tr("Đã đổi tên phiên thành «{}».", "Renamed session to “{}”.")),
                     title);
}

std::string duplicated_session_notice() {
  return std::string(tr("Đã nhân bản phiên mới.", "Duplicated session."));
}

std::string session_load_failed_notice(std::string_view error) {
  // The core refuses a thread that another of its clients writes to.
  if (error.find("already has an active writer") != std::string_view::npos)
    return std::string(tr("Phiên này đang mở ở một cửa sổ KESTROV khác (CLI hoặc VS Code).",
                          "This session is open in another KESTROV window (CLI or VS Code)."));
  return fmt::format(fmt::runtime(tr("Không mở được phiên: {}", "Could not open the session: {}")),
                     sign_in::friendly_core_error(error));
}

}  // namespace kestrov_ide::workspace::sessions

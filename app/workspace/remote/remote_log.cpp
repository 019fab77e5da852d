#include "app/workspace/remote/remote_log.h"

#include <time.h>

#include <array>
#include <ctime>

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::remote {

using kestrov_kernel::tr;

void push_remote_log(RemoteLog& log, RemoteLogEntry entry) {
  log.push_front(std::move(entry));
  while (log.size() > REMOTE_LOG_LIMIT) log.pop_back();
}

std::string remote_log_time_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::array<char, 16> text{};
  std::size_t size = std::strftime(text.data(), text.size(), "%H:%M:%S", &local);
  return std::string(text.data(), size);
}

std::string_view remote_state_text(events::RemoteView state) {
  switch (state) {
    case events::RemoteView::None:
      return tr("Chưa rõ (lõi chưa chạy)", "Unknown (the core is not running)");
    case events::RemoteView::Disabled:
      return tr("Đang tắt", "Off");
    case events::RemoteView::Connecting:
      return tr("Đang nối tới relay…", "Connecting to the relay…");
    case events::RemoteView::Connected:
      return tr("Đã nối", "Connected");
    case events::RemoteView::Errored:
      return tr("Bật nhưng chưa nối được relay", "On, but the relay cannot be reached");
  }
  return {};
}

std::string remote_status_line(events::RemoteView state) {
  return fmt::format(fmt::runtime(tr("Trạng thái: {}", "Status: {}")), remote_state_text(state));
}

std::string removed_client_line(std::string_view display_name) {
  return fmt::format(fmt::runtime(tr("Đã gỡ {}", "Removed {}")), display_name);
}

std::string remote_control_error(std::string_view error) {
  return fmt::format(fmt::runtime(tr("Điều khiển từ xa: {}", "Remote Control: {}")), error);
}

}  // namespace kestrov_ide::workspace::remote

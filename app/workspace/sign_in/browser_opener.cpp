#include "app/workspace/sign_in/browser_opener.h"

#include <expected>

#include <fmt/format.h>

#include "engine/binary/child_command.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::sign_in {
namespace {

namespace binary = kestrov_ide_engine::binary;

BrowserOpenError open_failed(std::string_view why) {
  return {fmt::format(fmt::runtime(kestrov_kernel::tr("Không mở được trình duyệt: {}",
                                                      "Could not open the browser: {}")),
                      why)};
}

}  // namespace

kestrov_kernel::Result<void, BrowserOpenError> open_in_browser(const std::string& address) {
  binary::ChildCommand command;
  command.program = "xdg-open";
  command.args = {address};
  command.stdout_mode = binary::Stdio::Null;
  auto child = binary::spawn_child(command);
  if (!child) return std::unexpected(open_failed("xdg-open: " + child.error().message()));
  auto status = binary::reap_blocking(child->pidfd.get());
  if (!status) return std::unexpected(open_failed("xdg-open: " + status.error().message()));
  if (status->signaled)
    return std::unexpected(open_failed(
        fmt::format(fmt::runtime(kestrov_kernel::tr("xdg-open bị dừng bởi tín hiệu {}",
                                                    "xdg-open was stopped by signal {}")),
                    status->signal)));
  if (status->code != 0)
    return std::unexpected(
        open_failed(fmt::format(fmt::runtime(kestrov_kernel::tr("xdg-open kết thúc với mã {}",
                                                                "xdg-open ended with code {}")),
                                status->code)));
  return {};
}

}  // namespace kestrov_ide::workspace::sign_in

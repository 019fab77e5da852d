#include "app/workspace/banners/banner_texts.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"
#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::banners {

namespace {

using kestrov_ide_engine::api::CoreFailureKind;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;

constexpr std::string_view RELAY_REFUSED = "the relay refused the link";

std::string digits_of(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  return digits;
}

std::string friendly_link_error(std::string_view error) {
  if (error == "control of this computer was revoked")
    return std::string(
        tr("máy kia đã thu hồi quyền điều khiển", "the computer revoked this device"));
  if (error.starts_with(RELAY_REFUSED))
    return fmt::format(
        fmt::runtime(tr("relay từ chối kết nối ({})", "the relay refused the link ({})")),
        digits_of(error));
  if (error == "signed out")
    return std::string(tr("đã đăng xuất Chat AI", "signed out of Chat AI"));
  return std::string(error);
}

}  // namespace

std::string remote_control_status_text(std::optional<std::size_t> paired) {
  if (!paired) return std::string(tr("Điều khiển từ xa đang bật", "Remote Control is on"));
  return fmt::format(fmt::runtime(tr("Điều khiển từ xa đang bật · {} thiết bị đã ghép",
                                     "Remote Control is on · {} paired devices")),
                     *paired);
}

std::string remote_link_error_text(std::string_view error) {
  return fmt::format(fmt::runtime(tr("đã ngắt: {}", "disconnected: {}")),
                     friendly_link_error(error));
}

std::string access_scope_label(std::string_view scope) {
  if (scope == "full") return std::string(tr("toàn quyền", "full access"));
  if (scope == "approve") return std::string(tr("được nhắn và duyệt", "can chat and approve"));
  if (scope == "chat") return std::string(tr("được nhắn", "can chat"));
  if (scope == "view") return std::string(tr("chỉ xem", "view only"));
  return std::string(scope);
}

ControlLine control_banner_line(const remote::RemoteTarget& target) {
  ControlLine line{
      .text = fmt::format(fmt::runtime(tr("Đang điều khiển {}", "Controlling {}")), target.name)};
  std::optional<std::string> state;
  if (target.link_error) {
    state = remote_link_error_text(*target.link_error);
    line.warning = true;
  } else if (target.key_refused) {
    state = std::string(tr("máy kia không nhận khoá của ứng dụng này, hãy ghép lại",
                           "the computer refused this app's key, pair again"));
    line.warning = true;
  } else if (!target.link_up) {
    state = std::string(tr("đang kết nối…", "connecting…"));
  } else if (!target.online || target.away) {
    state = std::string(tr("máy kia chưa kết nối, tin nhắn chờ đến khi nó trở lại",
                           "the computer is away, messages wait until it is back"));
  } else if (target.access_scope) {
    state = access_scope_label(*target.access_scope);
  }
  if (state) line.text += " · " + *state;
  return line;
}

std::optional<CoreLine> core_banner_line(const CoreStatus& status) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const CoreStatus::NotRunning&) -> std::optional<CoreLine> { return std::nullopt; },
          [](const CoreStatus::Starting&) -> std::optional<CoreLine> { return std::nullopt; },
          [](const CoreStatus::Running&) -> std::optional<CoreLine> { return std::nullopt; },
          [](const CoreStatus::Restarting& restarting) -> std::optional<CoreLine> {
            return CoreLine{
                .text = fmt::format(fmt::runtime(tr("Lõi dừng bất ngờ, đang chạy lại (lần {})…",
                                                    "The core stopped; restarting (attempt {})…")),
                                    restarting.exits)};
          },
          [](const CoreStatus::Failed& failed) -> std::optional<CoreLine> {
            // A missing program is named as such: the user installs it, then restarts.
            if (failed.kind == CoreFailureKind::Binary)
              return CoreLine{.text = std::string(tr(
                                  "Không tìm thấy KESTROV CLI. Cài CLI rồi mở lại ứng dụng.",
                                  "KESTROV CLI was not found. Install the CLI, then open the app "
                                  "again.")),
                              .can_restart = true};
            return CoreLine{.text = fmt::format(fmt::runtime(tr("Lõi không chạy được: {}",
                                                                "The core could not run: {}")),
                                                failed.message),
                            .can_restart = true};
          },
      },
      status.value);
}

BannersShown banners_shown(const BannerFacts& facts) {
  if (facts.kind != EngineKind::Core) return {};
  const bool remote_on = facts.remote >= events::RemoteView::Connecting;
  return {.remote = remote_on && !facts.remote_banner_hidden,
          .control = facts.has_target,
          .core = true};
}

}  // namespace kestrov_ide::workspace::banners

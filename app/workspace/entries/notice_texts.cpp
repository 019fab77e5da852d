#include "app/workspace/entries/notice_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/conversation/notices.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;
namespace conversation = kestrov_ide_engine::conversation;

constexpr std::string_view RECONNECTING = "Reconnecting...";

std::string retries_text(std::size_t retries) {
  if (kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed))
    return retries == 1 ? std::string("After 1 retry") : fmt::format("After {} retries", retries);
  return fmt::format("Sau {} lần thử lại", retries);
}

}  // namespace

std::string notice_display_text(std::string_view text) {
  const std::string_view trimmed = kestrov_kernel::trim_unicode(text);
  if (trimmed.starts_with(RECONNECTING)) {
    const std::string_view rest = kestrov_kernel::trim_unicode(trimmed.substr(RECONNECTING.size()));
    if (!kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed) &&
        rest == "waiting for network")
      return "Đang kết nối lại… chờ có mạng";
    return fmt::format(fmt::runtime(tr("Đang kết nối lại… {}", "Reconnecting… {}")), rest);
  }
  // Provider errors are shown as the engine words them until the app can reword them.
  return std::string(trimmed);
}

std::string reconnected_notice(std::size_t tries) {
  if (tries < 2) return std::string(tr("Đã kết nối lại", "Reconnected"));
  return fmt::format(
      fmt::runtime(tr("Đã kết nối lại sau {} lần thử", "Reconnected after {} tries")), tries);
}

NoticeLook notice_look(const conversation::EntryBody::Notice& notice) {
  const std::size_t retries = static_cast<std::size_t>(
      std::ranges::count_if(notice.history, [](const conversation::NoticeVersion& version) {
        return conversation::is_reconnecting_notice(version.text, version.detail);
      }));
  if (notice.resolved)
    return NoticeLook{.text = reconnected_notice(notice.history.size() + 1),
                      .icon = "plug-zap",
                      .tone = kit::Tone::Ok};
  NoticeLook look{.text = notice_display_text(notice.text)};
  switch (notice.level) {
    case conversation::NOTICE_INFO:
      look.icon = "info";
      break;
    case conversation::NOTICE_WARNING:
      look.icon = conversation::is_reconnecting_notice(notice.text, notice.detail)
                      ? "refresh-cw"
                      : "triangle-alert";
      look.tone = kit::Tone::Warn;
      break;
    default:
      look.icon = "circle-x";
      look.tone = kit::Tone::Err;
      if (retries > 0) look.detail = retries_text(retries);
      break;
  }
  return look;
}

std::optional<std::uint16_t> http_status_in_error(std::string_view text) {
  constexpr std::string_view MARK = "unexpected status";
  const std::size_t at = text.find(MARK);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(at + MARK.size());
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == ':')) rest.remove_prefix(1);
  std::uint16_t status = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), status);
  if (error != std::errc{} || end == rest.data()) return std::nullopt;
  return status;
}

bool is_model_metadata_warning(std::string_view text) {
  return text.find("Model metadata for '") != std::string_view::npos &&
         text.find("not found") != std::string_view::npos;
}

}  // namespace kestrov_ide::workspace::entries

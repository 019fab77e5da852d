#include "app/workspace/timeline_list/open_target.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "app/workspace/builders/file_url.h"
#include "kernel/bilingual.h"
#include "toolkit/platform_linux/file_uri.h"

namespace kestrov_ide::workspace::timeline_list {

namespace {

bool starts_with_ascii_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(a) == lower(b);
  });
}

// Bytes that openers and browsers read in differing ways.
bool has_unsafe_byte(std::string_view text) {
  return std::ranges::any_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F || c == '\\';
  });
}

OpenTargetError refused(std::string_view target, std::string_view reason) {
  return {fmt::format(fmt::runtime(kestrov_kernel::tr("Không mở {}: {}", "Did not open {}: {}")),
                      target, reason)};
}

}  // namespace

kestrov_kernel::Result<std::string, OpenTargetError> checked_open_target(
    std::string_view target, const std::optional<std::filesystem::path>& base) {
  for (std::string_view scheme : {"https://", "http://"}) {
    if (!starts_with_ascii_case(target, scheme)) continue;
    const std::string_view rest = target.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || has_unsafe_byte(target))
      return std::unexpected(refused(
          target, kestrov_kernel::tr("địa chỉ web không hợp lệ", "not a valid web address")));
    return std::string(target);
  }
  std::optional<std::filesystem::path> path;
  if (starts_with_ascii_case(target, "file:")) {
    path = builders::file_url_to_path(target);
  } else if (!target.empty() && target.find('\0') == std::string_view::npos &&
             target.find("://") == std::string_view::npos) {
    path = std::filesystem::path(target);
    if (path->is_relative()) path = base ? std::optional(*base / *path) : std::nullopt;
  }
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error))
    return std::unexpected(
        refused(target, kestrov_kernel::tr("không phải địa chỉ web hay tệp có trên máy",
                                           "not a web address or a file on this computer")));
  return toolkit::platform_linux::file_uri(path->lexically_normal().string());
}

}  // namespace kestrov_ide::workspace::timeline_list

#include "engine/net/proxy_settings.h"

#include <fmt/format.h>

#include <mutex>
#include <shared_mutex>
#include <system_error>

#include "kernel/json_lookup.h"
#include "kernel/json_text.h"
#include "kernel/log.h"
#include "kernel/paths.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::net {
namespace {

using kestrov_kernel::Json;
using kestrov_kernel::member_of;

constexpr const char* FILE_NAME = "network.json";
constexpr std::string_view LOG_TARGET = "kestrov_ide_engine::net";

struct SharedValue {
  std::shared_mutex lock;
  std::optional<ProxySettings> value;
};

SharedValue& shared_value() {
  static SharedValue shared;
  return shared;
}

// A string member, or the empty string when missing; none for another type.
std::optional<std::string> string_or_empty(const Json* value) {
  if (value == nullptr) return std::string();
  if (!value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<ProxySettings> from_object(const kestrov_kernel::JsonDocument& doc) {
  // Any key given twice makes the file invalid, an unknown one too; only the values of unknown
  // keys are skipped unread.
  if (doc.repeated_key_at("") != nullptr) return std::nullopt;
  auto url = string_or_empty(member_of(doc.value, "url"));
  auto bypass = string_or_empty(member_of(doc.value, "bypass"));
  if (!url || !bypass) return std::nullopt;
  return ProxySettings{std::move(*url), std::move(*bypass)};
}

std::optional<ProxySettings> from_array(const Json& array) {
  if (array.size() > 2) return std::nullopt;
  auto element = [&](std::size_t i) { return i < array.size() ? &array[i] : nullptr; };
  auto url = string_or_empty(element(0));
  auto bypass = string_or_empty(element(1));
  if (!url || !bypass) return std::nullopt;
  return ProxySettings{std::move(*url), std::move(*bypass)};
}

}  // namespace

std::optional<ProxySettings> parse_proxy_settings(std::string_view text) {
  auto doc = kestrov_kernel::parse_json_document(text);
  if (!doc) return std::nullopt;
  if (doc->value.is_object()) return from_object(*doc);
  if (doc->value.is_array()) return from_array(doc->value);
  return std::nullopt;
}

std::optional<ProxySettings> read_proxy_settings() {
  auto folder = kestrov_kernel::ide_data_dir();
  if (!folder) return std::nullopt;
  std::filesystem::path path = *folder / FILE_NAME;
  auto text = kestrov_kernel::read_file(path);
  if (!text) {
    // No file is the usual case. One that is there but cannot be read leaves the proxy off
    // for this run: say so, and leave the file as it is for the user to mend.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
      kestrov_kernel::log::warn(LOG_TARGET, "{} could not be read, so no proxy is used: {}",
                                path.string(), text.error().text);
    }
    return std::nullopt;
  }
  auto settings = parse_proxy_settings(*text);
  if (!settings) {
    kestrov_kernel::log::warn(LOG_TARGET,
                              "{} is not valid proxy settings (one object with the text "
                              "members \"url\" and \"bypass\"), so no proxy is used",
                              path.string());
  }
  return settings;
}

void set_proxy_settings(std::optional<ProxySettings> settings) {
  if (settings && kestrov_kernel::trim_unicode(settings->url).empty()) settings.reset();
  SharedValue& shared = shared_value();
  std::unique_lock guard(shared.lock);
  shared.value = std::move(settings);
}

std::optional<ProxySettings> proxy_settings_snapshot() {
  SharedValue& shared = shared_value();
  std::shared_lock guard(shared.lock);
  return shared.value;
}

std::string proxy_url_for_display(std::string_view url) {
  std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return std::string(url);
  std::string_view rest = url.substr(scheme_end + 3);
  std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  std::size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(url);

  std::string_view user_info = authority.substr(0, at);
  std::size_t colon = user_info.find(':');
  std::string out(url.substr(0, scheme_end + 3));
  out += user_info.substr(0, colon);
  out += colon == std::string_view::npos ? "@" : ":•••@";
  out += rest.substr(at + 1);  // the host part and everything from the first "/" on
  return out;
}

std::expected<void, kestrov_kernel::FileError> write_proxy_settings_file(
    const std::optional<ProxySettings>& settings) {
  auto folder = kestrov_kernel::ide_data_dir();
  if (!folder)
    return std::unexpected(
        kestrov_kernel::FileError{"no data folder: neither KESTROV_HOME nor HOME is set"});
  const std::filesystem::path path = *folder / FILE_NAME;

  if (!settings) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec)
      return std::unexpected(kestrov_kernel::FileError{
          fmt::format("could not delete {}: {}", path.string(), ec.message())});
    return {};
  }

  Json object = Json::object();
  object["url"] = settings->url;
  object["bypass"] = settings->bypass;
  std::string text = object.dump(2, ' ', false, Json::error_handler_t::replace);
  // The URL may hold a password: the file is the owner's alone, from its first byte.
  return kestrov_kernel::write_file_atomic(
      path, text, {.temp_path = kestrov_kernel::json_temp_path(path), .mode = 0600});
}

}  // namespace kestrov_ide_engine::net

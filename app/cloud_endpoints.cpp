#include "app/cloud_endpoints.h"

#include <chrono>
#include <cstdlib>

#include "engine/binary/child_command.h"
#include "engine/binary/utf8_lossy.h"
#include "kernel/bilingual.h"
#include "kernel/log.h"
#include "kernel/paths.h"
#include "kernel/text.h"

namespace kestrov_ide {
namespace {

constexpr std::string_view LOG_TARGET = "kestrov_ide::cloud_endpoints";
// `hostname` answers at once; a hung one must not hold up start-up.
constexpr std::chrono::milliseconds HOSTNAME_LIMIT{2000};

std::string hostname_output() {
  kestrov_ide_engine::binary::ChildCommand command;
  command.program = "hostname";
  command.stdout_mode = kestrov_ide_engine::binary::Stdio::Pipe;
  command.stderr_mode = kestrov_ide_engine::binary::Stdio::Null;
  auto run = kestrov_ide_engine::binary::run_to_completion(command, HOSTNAME_LIMIT);
  if (!run || run->status != kestrov_ide_engine::binary::ExitStatus::exited(0)) return {};
  std::string text = kestrov_ide_engine::binary::utf8_lossy(run->stdout_bytes);
  return std::string(kestrov_kernel::trim_unicode(text));
}

}  // namespace

std::string env_or_default(const char* name, std::string_view fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::string(fallback);
  std::string_view text(value);
  if (kestrov_kernel::first_invalid_utf8(text) || kestrov_kernel::trim_unicode(text).empty())
    return std::string(fallback);
  return std::string(text);
}

bool api_base_is_safe(std::string_view address) {
  constexpr std::string_view PLAIN = "http://";
  if (address.size() < PLAIN.size() ||
      kestrov_kernel::ascii_lower(address.substr(0, PLAIN.size())) != PLAIN)
    return true;
  std::string_view rest = address.substr(PLAIN.size());
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  std::string_view host = authority;
  if (host.starts_with('[')) {
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  std::string lower = kestrov_kernel::ascii_lower(host);
  return lower == "127.0.0.1" || lower == "localhost" || lower == "[::1]";
}

std::string device_name() {
  if (const char* name = std::getenv("COMPUTERNAME");
      name != nullptr && !kestrov_kernel::first_invalid_utf8(name))
    return name;
  std::string host = hostname_output();
  return host.empty() ? "Computer" : host;
}

kestrov_ide_engine::chat_ai::ChatClientConfig read_cloud_endpoints() {
  kestrov_ide_engine::chat_ai::ChatClientConfig config;
  config.api_base = env_or_default("KESTROV_API", DEFAULT_API_BASE);
  if (!api_base_is_safe(config.api_base)) {
    kestrov_kernel::log::warn(LOG_TARGET,
                              "KESTROV_API {} is plain http to a remote host and would send the "
                              "account's tokens in clear; using {}",
                              config.api_base, DEFAULT_API_BASE);
    config.api_base = std::string(DEFAULT_API_BASE);
  }
  config.site_base = env_or_default("KESTROV_SITE", DEFAULT_SITE_BASE);
  config.language = kestrov_kernel::UI_ENGLISH.load() ? "en" : "vi";
  config.device_name = device_name();
  config.version = std::string(APP_VERSION);
  if (auto data = kestrov_kernel::ide_data_dir()) config.chat_dir = *data / "chat";
  return config;
}

}  // namespace kestrov_ide

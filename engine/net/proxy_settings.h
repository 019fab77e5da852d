#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/fs.h"

// The one proxy the user names for all network traffic, kept in network.json in
// the data folder and held for the run as a process-wide value.
namespace kestrov_ide_engine::net {

struct ProxySettings {
  // The proxy URL as typed (scheme, optional credentials, host and port).
  std::string url;
  // The destinations that go direct, as typed; consumers split it themselves.
  std::string bypass;

  bool operator==(const ProxySettings&) const = default;
};

// Reads network.json from the data folder. None when there is no data folder or no
// file; also none for a file that cannot be read or holds something else, with a warning
// that says why. The file itself is never touched.
std::optional<ProxySettings> read_proxy_settings();

// Reads the text of network.json: one object with the optional string members
// "url" and "bypass" (unknown members skipped, a repeated member invalid), or an
// array of at most two strings in the order url, bypass.
std::optional<ProxySettings> parse_proxy_settings(std::string_view text);

// Replaces the process-wide value. A record whose url is blank (empty or only
// white space) counts as no proxy; any other record is stored unchanged.
void set_proxy_settings(std::optional<ProxySettings> settings);

// A copy of the process-wide value; none means no proxy.
std::optional<ProxySettings> proxy_settings_snapshot();

// The proxy URL with its password hidden, for display and logs:
// "http://me:secret@host:3128/" -> "http://me:•••@host:3128/".
std::string proxy_url_for_display(std::string_view url);

// Saves the user's choice in network.json: a proxy is written as pretty JSON
// ("url" then "bypass"), readable by the owner only since the URL may carry a
// password; none deletes the file (a missing file is no error). Does not change
// the process-wide value.
std::expected<void, kestrov_kernel::FileError> write_proxy_settings_file(
    const std::optional<ProxySettings>& settings);

}  // namespace kestrov_ide_engine::net

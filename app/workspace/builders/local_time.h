#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide::workspace::builders {

// The Unix time of an RFC 3339 instant ("2026-12-17T09:30:00Z", "…+07:00", fractions of a
// second allowed and dropped); none for any other text.
std::optional<std::int64_t> parse_rfc3339(std::string_view text);

// The instant in local time, short: "09:30" on the day of `now_seconds`, "17/12 09:30" on
// any other day. A text that is not an instant is shown as it is.
std::string format_short_local_time_at(std::string_view text, std::int64_t now_seconds);
// The same, measured against the wall clock.
std::string format_short_local_time(std::string_view text);

}  // namespace kestrov_ide::workspace::builders

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrov_ide_engine::timeline {

// What an engine told about a notice beside its text (for the core: its error report).
struct NoticeDetail {
  // The engine's error code or class; what repeated notices are compared by.
  std::optional<std::string> code;
  // Further details of the error, trimmed; none when empty.
  std::optional<std::string> details;
  // A third text; notices made from the core's errors leave it empty.
  std::optional<std::string> extra;
  // The turn the error belongs to, trimmed; none when empty.
  std::optional<std::string> turn_id;
  // When the notice was made, whole seconds since 1970.
  std::uint64_t at = 0;
  // The HTTP status the engine reported.
  std::optional<std::uint16_t> status_code;
  // The engine retries by itself, so the notice stands for a reconnect.
  bool retrying = false;

  bool operator==(const NoticeDetail&) const = default;
};

}  // namespace kestrov_ide_engine::timeline

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrov_ide_engine::api {

// Which engine runs a session. The byte values are stored, so they never change.
enum class EngineKind : std::uint8_t { Chat = 0, Core = 1, Harness = 2 };

// The stored name of a kind: "chat", "core" or "harness".
constexpr std::string_view engine_kind_name(EngineKind kind) {
  switch (kind) {
    case EngineKind::Chat:
      return "chat";
    case EngineKind::Core:
      return "core";
    case EngineKind::Harness:
      return "harness";
  }
  return "chat";
}

// The kind of a stored name (exact, case-sensitive); none for any other text.
constexpr std::optional<EngineKind> parse_engine_kind(std::string_view name) {
  if (name == "chat") return EngineKind::Chat;
  if (name == "core") return EngineKind::Core;
  if (name == "harness") return EngineKind::Harness;
  return std::nullopt;
}

// The kind of a stored byte; none for a byte no kind uses.
constexpr std::optional<EngineKind> engine_kind_from_byte(std::uint8_t byte) {
  if (byte > static_cast<std::uint8_t>(EngineKind::Harness)) return std::nullopt;
  return static_cast<EngineKind>(byte);
}

}  // namespace kestrov_ide_engine::api

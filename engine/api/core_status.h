#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace kestrov_ide_engine::api {

// Why the local core gave up. The byte values are its display order.
enum class CoreFailureKind : std::uint8_t {
  Binary = 0,     // the core program was not found or is not usable
  Spawn = 1,      // the process could not be started or lost its pipes
  Handshake = 2,  // the core refused the initialize request
  CrashLoop = 3,  // too many exits inside the restart window
};

// "Binary", "Spawn", "Handshake" or "CrashLoop".
constexpr std::string_view core_failure_kind_name(CoreFailureKind kind) {
  switch (kind) {
    case CoreFailureKind::Binary:
      return "Binary";
    case CoreFailureKind::Spawn:
      return "Spawn";
    case CoreFailureKind::Handshake:
      return "Handshake";
    case CoreFailureKind::CrashLoop:
      return "CrashLoop";
  }
  return "Binary";
}

// The state of the local core, as its client publishes it.
struct CoreStatus {
  struct NotRunning {
    bool operator==(const NotRunning&) const = default;
  };
  struct Starting {
    bool operator==(const Starting&) const = default;
  };
  struct Running {
    std::filesystem::path program;
    // From the core's initialize answer.
    std::string user_agent;
    std::string vidiz_home;
    std::string platform_os;
    std::uint64_t generation = 0;  // of the connection
    std::uint32_t pid = 0;
    std::uint32_t restarts = 0;  // in the current supervisor run
    bool operator==(const Running&) const = default;
  };
  struct Restarting {
    std::string last_exit;
    std::chrono::nanoseconds delay{0};  // before the next attempt
    std::uint32_t exits = 0;            // inside the restart window
    bool operator==(const Restarting&) const = default;
  };
  struct Failed {
    CoreFailureKind kind = CoreFailureKind::Binary;
    std::string message;
    bool operator==(const Failed&) const = default;
  };

  using Value = std::variant<NotRunning, Starting, Running, Restarting, Failed>;
  Value value;

  CoreStatus() = default;
  template <class T>
  requires std::is_constructible_v<Value, T&&> CoreStatus(T&& state)
      : value(std::forward<T>(state)) {}
  // Defined in the .cpp: copying, moving and comparing the variant instantiate code for
  // every state, which would otherwise be compiled again in every unit that copies one.
  CoreStatus(const CoreStatus& other);
  CoreStatus(CoreStatus&& other) noexcept;
  CoreStatus& operator=(const CoreStatus& other);
  CoreStatus& operator=(CoreStatus&& other) noexcept;
  ~CoreStatus();

  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&value);
  }

  bool operator==(const CoreStatus& other) const;
};

}  // namespace kestrov_ide_engine::api

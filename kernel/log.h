#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Logging with targets named like module paths ("kestrov_ide::settings") and a
// filter in the form of KESTROV_IDE_LOG: comma-separated directives, each either a
// level ("warn") or a target and a level ("kestrov_ide_engine::rpc=debug").
namespace kestrov_kernel::log {

enum class Level { Trace, Debug, Info, Warn, Error, Off };

// Installs the filter; an empty filter means "info".
void init(std::string_view filter);
// Installs the filter from KESTROV_IDE_LOG.
void init_from_env();

bool enabled(std::string_view target, Level level);
void write(std::string_view target, Level level, std::string_view message);

template <class... Args>
void emit(std::string_view target, Level level, fmt::format_string<Args...> format,
          Args&&... args) {
  if (enabled(target, level))
    write(target, level, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void trace(std::string_view target, fmt::format_string<Args...> f, Args&&... a) {
  emit(target, Level::Trace, f, std::forward<Args>(a)...);
}
template <class... Args>
void debug(std::string_view target, fmt::format_string<Args...> f, Args&&... a) {
  emit(target, Level::Debug, f, std::forward<Args>(a)...);
}
template <class... Args>
void info(std::string_view target, fmt::format_string<Args...> f, Args&&... a) {
  emit(target, Level::Info, f, std::forward<Args>(a)...);
}
template <class... Args>
void warn(std::string_view target, fmt::format_string<Args...> f, Args&&... a) {
  emit(target, Level::Warn, f, std::forward<Args>(a)...);
}
template <class... Args>
void error(std::string_view target, fmt::format_string<Args...> f, Args&&... a) {
  emit(target, Level::Error, f, std::forward<Args>(a)...);
}

struct Record {
  std::string target;
  Level level;
  std::string message;
};

// Collects every record written while it lives (for tests).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<Record> records() const;
  // Number of records at `level` whose message contains `text`.
  std::size_t count(Level level, std::string_view text) const;
};

}  // namespace kestrov_kernel::log

#include "kernel/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>

namespace kestrov_kernel::log {
namespace {

struct Directive {
  std::string target;  // empty: the default level
  Level level;
};

std::optional<Level> parse_level(std::string_view text) {
  static const std::pair<std::string_view, Level> names[] = {
      {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
      {"warn", Level::Warn},   {"error", Level::Error}, {"off", Level::Off}};
  for (auto [name, level] : names) {
    if (text.size() == name.size() &&
        std::equal(text.begin(), text.end(), name.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return level;
  }
  return std::nullopt;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// `target` lies under `prefix` when it equals it or continues with "::".
bool under(std::string_view target, std::string_view prefix) {
  if (!target.starts_with(prefix)) return false;
  return target.size() == prefix.size() || target.substr(prefix.size()).starts_with("::");
}

struct State {
  std::shared_mutex mutex;
  Level default_level = Level::Info;
  std::vector<Directive> directives;  // longest target first
  std::vector<Capture*> captures;
  std::map<const Capture*, std::vector<Record>> captured;
  std::shared_ptr<spdlog::logger> logger;
};

State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum to_spdlog(Level level) {
  switch (level) {
    case Level::Trace:
      return spdlog::level::trace;
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
    case Level::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

std::shared_ptr<spdlog::logger>& logger_locked(State& s) {
  if (!s.logger) {
    s.logger = std::make_shared<spdlog::logger>(
        "kestrov", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    s.logger->set_level(spdlog::level::trace);
    s.logger->set_pattern("%Y-%m-%dT%H:%M:%S.%e %^%l%$ %v");
  }
  return s.logger;
}

}  // namespace

void init(std::string_view filter) {
  Level default_level = Level::Info;
  std::vector<Directive> directives;
  std::size_t start = 0;
  while (start <= filter.size()) {
    std::size_t comma = filter.find(',', start);
    std::string_view part =
        trim(filter.substr(start, comma == filter.npos ? filter.npos : comma - start));
    start = comma == filter.npos ? filter.size() + 1 : comma + 1;
    if (part.empty()) continue;
    std::size_t eq = part.find('=');
    if (eq == part.npos) {
      if (auto level = parse_level(part))
        default_level = *level;
      else
        directives.push_back({std::string(part), Level::Trace});  // a bare target: all of it
      continue;
    }
    if (auto level = parse_level(trim(part.substr(eq + 1))))
      directives.push_back({std::string(trim(part.substr(0, eq))), *level});
  }
  std::stable_sort(
      directives.begin(), directives.end(),
      [](const Directive& a, const Directive& b) { return a.target.size() > b.target.size(); });
  State& s = state();
  std::unique_lock lock(s.mutex);
  s.default_level = default_level;
  s.directives = std::move(directives);
}

void init_from_env() {
  const char* value = std::getenv("KESTROV_IDE_LOG");
  init(value ? value : "");
}

bool enabled(std::string_view target, Level level) {
  if (level == Level::Off) return false;
  State& s = state();
  std::shared_lock lock(s.mutex);
  if (!s.captures.empty()) return true;
  for (const Directive& d : s.directives)
    if (under(target, d.target)) return level >= d.level;
  return level >= s.default_level;
}

void write(std::string_view target, Level level, std::string_view message) {
  State& s = state();
  std::unique_lock lock(s.mutex);
  for (Capture* c : s.captures)
    s.captured[c].push_back({std::string(target), level, std::string(message)});
  bool pass = level >= s.default_level;
  for (const Directive& d : s.directives)
    if (under(target, d.target)) {
      pass = level >= d.level;
      break;
    }
  if (pass) logger_locked(s)->log(to_spdlog(level), "[{}] {}", target, message);
}

Capture::Capture() {
  State& s = state();
  std::unique_lock lock(s.mutex);
  s.captures.push_back(this);
}

Capture::~Capture() {
  State& s = state();
  std::unique_lock lock(s.mutex);
  std::erase(s.captures, this);
  s.captured.erase(this);
}

std::vector<Record> Capture::records() const {
  State& s = state();
  std::shared_lock lock(s.mutex);
  auto it = s.captured.find(this);
  return it == s.captured.end() ? std::vector<Record>{} : it->second;
}

std::size_t Capture::count(Level level, std::string_view text) const {
  std::size_t n = 0;
  for (const Record& r : records())
    if (r.level == level && r.message.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace kestrov_kernel::log

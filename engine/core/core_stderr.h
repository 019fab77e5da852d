#pragma once

#include "kernel/log.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The core's own log on its standard error: re-logged line by line at the level each line
// names, with the newest lines kept to explain an exit.
namespace kestrov_ide_engine::core {

// The target of the core's re-logged lines (the client's own lines use
// "kestrov_ide_engine::core").
inline constexpr std::string_view CORE_STDERR_LOG_TARGET = "kestrov_ide::core";

// The newest lines the core wrote on its standard error, oldest first; shared between the
// reader and whoever explains the core's exit.
class StderrTail {
 public:
  static constexpr std::size_t MAX_LINES = 20;

  void push(std::string line);
  std::vector<std::string> lines() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
};

// The line without its terminal control sequences: ESC "[" and everything up to and including
// the first character from "@" to "~" (the rest of the line when there is none). Any other
// ESC stays.
std::string strip_ansi(std::string_view line);

// The level a core's log line names with its second word: "ERROR" error, "WARN" warn, "DEBUG"
// and "TRACE" debug, anything else info.
kestrov_kernel::log::Level stderr_line_level(std::string_view line);

// Reads the core's standard error until it ends, fails or holds a line that is not UTF-8:
// each line without control sequences and trailing white space is logged and kept in `tail`;
// blank lines are skipped.
boost::asio::awaitable<void> read_core_stderr(boost::asio::posix::stream_descriptor pipe,
                                              std::shared_ptr<StderrTail> tail);

}  // namespace kestrov_ide_engine::core

#include "engine/core/core_stderr.h"

#include "engine/core/text_fields.h"
#include "kernel/text.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace kestrov_ide_engine::core {

namespace asio = boost::asio;
namespace log = kestrov_kernel::log;

namespace {

// A core that writes without line feeds must not make the reader hold its output without
// bound: a longer run of bytes is taken as a line of its own.
constexpr std::size_t MAX_LINE_BYTES = std::size_t{1} << 20;

// Logs and keeps one line; false when the line is not UTF-8 and reading must end.
bool take_line(std::string_view raw, StderrTail& tail) {
  if (raw.ends_with('\r')) raw.remove_suffix(1);
  if (kestrov_kernel::first_invalid_utf8(raw)) return false;
  std::string line = strip_ansi(raw);
  std::string_view trimmed = kestrov_kernel::trim_unicode(line);
  if (trimmed.empty()) return true;
  line.resize(static_cast<std::size_t>(trimmed.data() + trimmed.size() - line.data()));
  log::emit(CORE_STDERR_LOG_TARGET, stderr_line_level(line), "{}", line);
  tail.push(std::move(line));
  return true;
}

}  // namespace

void StderrTail::push(std::string line) {
  std::lock_guard lock(mutex_);
  if (lines_.size() == MAX_LINES) lines_.pop_front();
  lines_.push_back(std::move(line));
}

std::vector<std::string> StderrTail::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

std::string strip_ansi(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      i += 2;
      while (i < line.size() && !(line[i] >= '@' && line[i] <= '~')) ++i;
      continue;
    }
    out.push_back(line[i]);
  }
  return out;
}

log::Level stderr_line_level(std::string_view line) {
  auto words = split_fields(line);
  if (words.size() < 2) return log::Level::Info;
  std::string_view level = words[1];
  if (level == "ERROR") return log::Level::Error;
  if (level == "WARN") return log::Level::Warn;
  if (level == "DEBUG" || level == "TRACE") return log::Level::Debug;
  return log::Level::Info;
}

asio::awaitable<void> read_core_stderr(asio::posix::stream_descriptor pipe,
                                       std::shared_ptr<StderrTail> tail) {
  std::string pending;
  std::vector<char> buffer(8192);
  for (;;) {
    auto [ec, n] =
        co_await pipe.async_read_some(asio::buffer(buffer), asio::as_tuple(asio::use_awaitable));
    pending.append(buffer.data(), n);
    std::size_t start = 0;
    for (std::size_t feed; (feed = pending.find('\n', start)) != std::string::npos;
         start = feed + 1) {
      if (!take_line(std::string_view(pending).substr(start, feed - start), *tail)) co_return;
    }
    pending.erase(0, start);
    if (pending.size() > MAX_LINE_BYTES) {
      if (!take_line(pending, *tail)) co_return;
      pending.clear();
    }
    if (ec) {
      // A last line without a line feed still counts; after a failed read nothing does.
      if (ec == asio::error::eof && !pending.empty()) take_line(pending, *tail);
      co_return;
    }
  }
}

}  // namespace kestrov_ide_engine::core

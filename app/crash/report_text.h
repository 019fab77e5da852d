#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

// The text of a crash report, assembled in fixed buffers with no allocation and no locale,
// so that a signal handler can build it.
namespace kestrov_ide::crash {

// A text of at most 16 KiB; what does not fit is cut off.
class ReportBuffer {
 public:
  static constexpr std::size_t CAPACITY = 16 * 1024;

  void clear() { size_ = 0; }
  void append(std::string_view text);
  void append_char(char c) { append(std::string_view(&c, 1)); }
  // Decimal, padded with zeros to `width` digits.
  void append_number(std::uint64_t value, int width = 1);
  void append_hex(std::uintptr_t value);

  std::string_view view() const { return {data_, size_}; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  char data_[CAPACITY];
  std::size_t size_ = 0;
};

struct ReportFacts {
  struct timespec now;
  // Local time's distance from UTC, as read when the hook was installed.
  long utc_offset_seconds = 0;
  std::string_view thread;
  std::string_view location;
  std::string_view message;
};

// "2026-12-17T09:05:03.120+07:00": the local time, with none, 3, 6 or 9 fraction digits as
// the value needs.
void append_local_time(ReportBuffer& out, const struct timespec& now, long utc_offset_seconds);
// "crash-20261217-090503-4242.log"
void append_file_name(ReportBuffer& out, const struct timespec& now, long utc_offset_seconds,
                      pid_t pid);
// The lines up to "backtrace:"; the frames follow it.
void append_report_head(ReportBuffer& out, const ReportFacts& facts);
// "fatal signal SIGSEGV at address 0x10"
void append_signal_message(ReportBuffer& out, int signal, const void* address);

// Writes everything, retrying after interruptions and going on after short writes; a write
// that takes no bytes, or fails, ends it.
void write_fully(int fd, std::string_view bytes);

}  // namespace kestrov_ide::crash

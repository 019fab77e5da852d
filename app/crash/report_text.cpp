#include "app/crash/report_text.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace kestrov_ide::crash {
namespace {

#if defined(__x86_64__)
constexpr std::string_view ARCH = "x86_64";
#elif defined(__aarch64__)
constexpr std::string_view ARCH = "aarch64";
#else
constexpr std::string_view ARCH = "unknown";
#endif

struct CivilTime {
  std::int64_t year;
  unsigned month, day, hour, minute, second;
};

// Days since 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
CivilTime civil_from_seconds(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  days += 719468;
  std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  auto day_of_era = static_cast<unsigned>(days - era * 146097);
  unsigned year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  unsigned mp = (5 * day_of_year + 2) / 153;
  unsigned day = day_of_year - (153 * mp + 2) / 5 + 1;
  unsigned month = mp < 10 ? mp + 3 : mp - 9;
  std::int64_t year = static_cast<std::int64_t>(year_of_era) + era * 400 + (month <= 2 ? 1 : 0);
  return {year,
          month,
          day,
          static_cast<unsigned>(rest / 3600),
          static_cast<unsigned>(rest % 3600 / 60),
          static_cast<unsigned>(rest % 60)};
}

std::string_view signal_name(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGILL:
      return "SIGILL";
    case SIGFPE:
      return "SIGFPE";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "signal";
  }
}

}  // namespace

void ReportBuffer::append(std::string_view text) {
  std::size_t room = CAPACITY - size_;
  std::size_t n = text.size() < room ? text.size() : room;
  std::memcpy(data_ + size_, text.data(), n);
  size_ += n;
}

void ReportBuffer::append_number(std::uint64_t value, int width) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n < width && n < static_cast<int>(sizeof digits)) digits[n++] = '0';
  while (n > 0) append_char(digits[--n]);
}

void ReportBuffer::append_hex(std::uintptr_t value) {
  append("0x");
  char digits[2 * sizeof value];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % 16];
    value /= 16;
  } while (value != 0);
  while (n > 0) append_char(digits[--n]);
}

void append_local_time(ReportBuffer& out, const struct timespec& now, long utc_offset_seconds) {
  CivilTime t = civil_from_seconds(static_cast<std::int64_t>(now.tv_sec) + utc_offset_seconds);
  out.append_number(static_cast<std::uint64_t>(t.year), 4);
  out.append_char('-');
  out.append_number(t.month, 2);
  out.append_char('-');
  out.append_number(t.day, 2);
  out.append_char('T');
  out.append_number(t.hour, 2);
  out.append_char(':');
  out.append_number(t.minute, 2);
  out.append_char(':');
  out.append_number(t.second, 2);
  auto nanos = static_cast<std::uint64_t>(now.tv_nsec);
  if (nanos != 0) {
    out.append_char('.');
    if (nanos % 1000000 == 0)
      out.append_number(nanos / 1000000, 3);
    else if (nanos % 1000 == 0)
      out.append_number(nanos / 1000, 6);
    else
      out.append_number(nanos, 9);
  }
  long offset = utc_offset_seconds;
  out.append_char(offset < 0 ? '-' : '+');
  if (offset < 0) offset = -offset;
  out.append_number(static_cast<std::uint64_t>(offset / 3600), 2);
  out.append_char(':');
  out.append_number(static_cast<std::uint64_t>(offset % 3600 / 60), 2);
}

void append_file_name(ReportBuffer& out, const struct timespec& now, long utc_offset_seconds,
                      pid_t pid) {
  CivilTime t = civil_from_seconds(static_cast<std::int64_t>(now.tv_sec) + utc_offset_seconds);
  out.append("crash-");
  out.append_number(static_cast<std::uint64_t>(t.year), 4);
  out.append_number(t.month, 2);
  out.append_number(t.day, 2);
  out.append_char('-');
  out.append_number(t.hour, 2);
  out.append_number(t.minute, 2);
  out.append_number(t.second, 2);
  out.append_char('-');
  out.append_number(static_cast<std::uint64_t>(pid));
  out.append(".log");
}

void append_report_head(ReportBuffer& out, const ReportFacts& facts) {
  out.append("KESTROV Ruderuz 1.0.32 crashed\n");
  out.append("time: ");
  append_local_time(out, facts.now, facts.utc_offset_seconds);
  out.append("\nos: linux ");
  out.append(ARCH);
  out.append(" (unix)\nthread: ");
  out.append(facts.thread);
  out.append("\nat: ");
  out.append(facts.location);
  out.append("\nmessage: ");
  out.append(facts.message);
  out.append("\n\nbacktrace:\n");
}

void append_signal_message(ReportBuffer& out, int signal, const void* address) {
  out.append("fatal signal ");
  out.append(signal_name(signal));
  if (signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE) {
    out.append(" at address ");
    out.append_hex(reinterpret_cast<std::uintptr_t>(address));
  }
}

void write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace kestrov_ide::crash

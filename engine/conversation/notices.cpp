#include "engine/conversation/notices.h"

#include "kernel/text.h"

namespace kestrov_ide_engine::conversation {

namespace {

constexpr std::string_view RECONNECTING = "reconnecting";

std::string_view trim_start(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    if (!kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(text, next))) break;
    start = next;
  }
  return text.substr(start);
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

const std::optional<std::string>& code_of(const std::optional<timeline::NoticeDetail>& detail) {
  static const std::optional<std::string> none;
  return detail ? detail->code : none;
}

}  // namespace

bool is_reconnecting_notice(std::string_view text,
                            const std::optional<timeline::NoticeDetail>& detail) {
  if (detail && detail->retrying) return true;
  std::string_view rest = trim_start(text);
  if (rest.size() < RECONNECTING.size()) return false;
  return kestrov_kernel::ascii_lower(rest.substr(0, RECONNECTING.size())) == RECONNECTING;
}

std::string notice_shape(std::string_view text) {
  std::string_view trimmed = kestrov_kernel::trim_unicode(text);
  std::string shape;
  shape.reserve(trimmed.size());
  for (char c : trimmed) {
    if (!is_digit(c)) {
      shape.push_back(c);
    } else if (shape.empty() || shape.back() != '#') {
      shape.push_back('#');
    }
  }
  return shape;
}

bool notice_repeats(const NoticeView& last, bool last_resolved, const NoticeView& next) {
  if (last_resolved) return false;
  if (last.level != NOTICE_ERROR && is_reconnecting_notice(last.text, last.detail))
    return is_reconnecting_notice(next.text, next.detail) || next.level == NOTICE_ERROR;
  if (last.level != next.level || notice_shape(last.text) != notice_shape(next.text)) return false;
  return code_of(last.detail) == code_of(next.detail);
}

}  // namespace kestrov_ide_engine::conversation

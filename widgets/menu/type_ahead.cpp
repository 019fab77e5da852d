#include "widgets/menu/type_ahead.h"

#include <algorithm>

#include "kernel/text_fold.h"

namespace widgets {

namespace {

std::size_t first_character_length(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size());
}

// "bbb" is one letter pressed again, which steps through the entries starting with it.
bool is_one_letter_repeated(std::string_view typed) {
  const std::string_view first = typed.substr(0, first_character_length(typed));
  if (first.empty()) return false;
  for (std::size_t at = 0; at < typed.size(); at += first.size()) {
    if (typed.substr(at, first.size()) != first) return false;
  }
  return true;
}

}  // namespace

std::optional<std::size_t> TypeAhead::type(std::string_view text, toolkit::Instant now,
                                           const std::vector<MenuItem>& entries,
                                           std::optional<std::size_t> lit) {
  if (!is_typing(now)) typed_.clear();
  typed_ += kestrov_kernel::fold_vietnamese_diacritics(text);
  last_ = now;
  if (entries.empty()) return std::nullopt;

  // A repeated letter moves on from the lit entry; a longer word may stay on it.
  const bool step = is_one_letter_repeated(typed_);
  const std::string_view wanted =
      step ? std::string_view(typed_).substr(0, first_character_length(typed_)) : typed_;
  const std::size_t count = entries.size();
  const std::size_t start = lit ? (*lit + (step ? 1 : 0)) % count : 0;
  for (std::size_t tried = 0; tried < count; ++tried) {
    const std::size_t index = (start + tried) % count;
    const MenuItem& entry = entries[index];
    if (!entry.is_choosable() || entry.label().empty()) continue;
    if (kestrov_kernel::fold_vietnamese_diacritics(entry.label()).starts_with(wanted)) {
      return index;
    }
  }
  return std::nullopt;
}

bool TypeAhead::is_typing(toolkit::Instant now) const {
  return !typed_.empty() && now - last_ <= RESET_AFTER;
}

}  // namespace widgets

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/async/clock.h"
#include "widgets/menu/popup_menu.h"

namespace widgets {

// Letters typed into an open menu, to jump to an entry by its label: "b" goes to the next
// entry starting with B (again and again through them all), "br" to the first from the
// lit one starting with "br". A pause resets the word. Case and Vietnamese diacritics do
// not count, so "dinh" finds "Đính kèm". Entries without a label (custom rows) and those
// that cannot be chosen are passed over.
class TypeAhead {
 public:
  // Long enough to type a word, short enough that a second try starts afresh.
  static constexpr toolkit::Duration RESET_AFTER = std::chrono::milliseconds(1000);

  // Adds `text`, typed at `now`, and returns the entry it leads to from `lit`, or none
  // when no entry matches (the lit one then stays).
  std::optional<std::size_t> type(std::string_view text, toolkit::Instant now,
                                  const std::vector<MenuItem>& entries,
                                  std::optional<std::size_t> lit);
  // Whether a word is being typed at `now`: a space then belongs to it.
  bool is_typing(toolkit::Instant now) const;

 private:
  std::string typed_;  // folded
  toolkit::Instant last_{};
};

}  // namespace widgets

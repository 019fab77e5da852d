#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kestrov_runtime {

// One occurrence: the entry's index and the byte range in its text (in the lower-cased
// text when the search ignores case).
struct FindMatch {
  std::size_t entry = 0;
  std::size_t start = 0;
  std::size_t end = 0;

  bool operator==(const FindMatch&) const = default;
};

// The matcher behind the session's find bar.
struct SessionFind {
  std::string query;
  bool case_sensitive = false;
  // Every occurrence, in entry order and then in text order; they never overlap.
  std::vector<FindMatch> matches;
  // Index into `matches` of the occurrence shown.
  std::size_t current = 0;

  // Recomputes the matches over the texts of the session's entries, one per entry.
  void refresh(std::span<const std::string> texts);
};

}  // namespace kestrov_runtime

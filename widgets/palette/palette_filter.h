#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace widgets {

// The form titles and queries are compared in: lower case, Vietnamese letters on their
// base letters ("Đường" as "duong"), combining marks dropped, so a title typed with
// decomposed accents matches one typed with composed ones.
std::string fold_for_search(std::string_view text);

// Finds the entries a query names. Each entry's text (its title and search words) is
// folded once, up front; a query is folded and split at white space, and an entry
// matches when every word of it appears somewhere in the entry's text. The work per
// query is one pass over the folded texts, whatever the query holds.
class PaletteFilter {
 public:
  PaletteFilter() = default;
  // `texts[i]` is everything entry i may be found by.
  explicit PaletteFilter(const std::vector<std::string>& texts);

  std::size_t size() const { return folded_.size(); }
  // The entries matching `query`, in their order; every entry for a blank query.
  std::vector<std::size_t> matches(std::string_view query) const;

 private:
  std::vector<std::string> folded_;
};

}  // namespace widgets

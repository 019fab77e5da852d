#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The search box of the picker lists.
namespace kestrov_ide::workspace::builders {

// The search text as names are compared with it: trimmed and lower-cased.
std::string name_filter_key(std::string_view search);
// Whether `name`, lower-cased, contains `key` (an empty key matches every name).
bool name_matches(std::string_view name, std::string_view key);

// The items whose name contains the search text, whatever the case, in their order; every
// item when the search text is empty or only spaces. The result points into `items`.
template <class T, class Name>
std::vector<const T*> filter_items_by_name(std::span<const T> items, std::string_view search,
                                           Name name_of) {
  const std::string key = name_filter_key(search);
  std::vector<const T*> kept;
  for (const T& item : items)
    if (name_matches(std::invoke(name_of, item), key)) kept.push_back(&item);
  return kept;
}

}  // namespace kestrov_ide::workspace::builders

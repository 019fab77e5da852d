#include "runtime/session_find.h"

#include <string_view>

#include "kernel/text.h"
#include "runtime/unicode_lower.h"

namespace kestrov_runtime {
namespace {

void find_all(std::size_t entry, std::string_view text, std::string_view needle,
              std::vector<FindMatch>& out) {
  for (std::size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + needle.size()))
    out.push_back(FindMatch{entry, at, at + needle.size()});
}

}  // namespace

void SessionFind::refresh(std::span<const std::string> texts) {
  matches.clear();
  std::string_view trimmed = kestrov_kernel::trim_unicode(query);
  if (trimmed.empty()) {
    current = 0;
    return;
  }
  if (case_sensitive) {
    for (std::size_t i = 0; i < texts.size(); ++i) find_all(i, texts[i], trimmed, matches);
  } else {
    std::string needle = unicode_lower(trimmed);
    for (std::size_t i = 0; i < texts.size(); ++i)
      find_all(i, unicode_lower(texts[i]), needle, matches);
  }
  if (matches.empty())
    current = 0;
  else if (current >= matches.size())
    current = matches.size() - 1;
}

}  // namespace kestrov_runtime

#include "app/workspace/builders/filter_items.h"

#include <utf8proc.h>

#include "kernel/text.h"

namespace kestrov_ide::workspace::builders {
namespace {

std::string lower_case(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = kestrov_kernel::decode_utf8(text, pos);
    kestrov_kernel::append_utf8(
        lower, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c))));
  }
  return lower;
}

}  // namespace

std::string name_filter_key(std::string_view search) {
  return lower_case(kestrov_kernel::trim_unicode(search));
}

bool name_matches(std::string_view name, std::string_view key) {
  return key.empty() || lower_case(name).find(key) != std::string::npos;
}

}  // namespace kestrov_ide::workspace::builders

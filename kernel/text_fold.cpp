#include "kernel/text_fold.h"

#include <utf8proc.h>

#include <algorithm>
#include <iterator>

#include "kernel/text.h"

namespace kestrov_kernel {
namespace {

struct Folded {
  char32_t letter;
  char base;
};

// The lower-case Vietnamese letters with tone marks or modifiers, sorted by code point.
constexpr Folded VIETNAMESE_LETTERS[] = {
    {0x00E0, 'a'}, {0x00E1, 'a'}, {0x00E2, 'a'}, {0x00E3, 'a'}, {0x00E8, 'e'}, {0x00E9, 'e'},
    {0x00EA, 'e'}, {0x00EC, 'i'}, {0x00ED, 'i'}, {0x00F2, 'o'}, {0x00F3, 'o'}, {0x00F4, 'o'},
    {0x00F5, 'o'}, {0x00F9, 'u'}, {0x00FA, 'u'}, {0x00FD, 'y'}, {0x0103, 'a'}, {0x0111, 'd'},
    {0x0129, 'i'}, {0x0169, 'u'}, {0x01A1, 'o'}, {0x01B0, 'u'}, {0x1EA1, 'a'}, {0x1EA3, 'a'},
    {0x1EA5, 'a'}, {0x1EA7, 'a'}, {0x1EA9, 'a'}, {0x1EAB, 'a'}, {0x1EAD, 'a'}, {0x1EAF, 'a'},
    {0x1EB1, 'a'}, {0x1EB3, 'a'}, {0x1EB5, 'a'}, {0x1EB7, 'a'}, {0x1EB9, 'e'}, {0x1EBB, 'e'},
    {0x1EBD, 'e'}, {0x1EBF, 'e'}, {0x1EC1, 'e'}, {0x1EC3, 'e'}, {0x1EC5, 'e'}, {0x1EC7, 'e'},
    {0x1EC9, 'i'}, {0x1ECB, 'i'}, {0x1ECD, 'o'}, {0x1ECF, 'o'}, {0x1ED1, 'o'}, {0x1ED3, 'o'},
    {0x1ED5, 'o'}, {0x1ED7, 'o'}, {0x1ED9, 'o'}, {0x1EDB, 'o'}, {0x1EDD, 'o'}, {0x1EDF, 'o'},
    {0x1EE1, 'o'}, {0x1EE3, 'o'}, {0x1EE5, 'u'}, {0x1EE7, 'u'}, {0x1EE9, 'u'}, {0x1EEB, 'u'},
    {0x1EED, 'u'}, {0x1EEF, 'u'}, {0x1EF1, 'u'}, {0x1EF3, 'y'}, {0x1EF5, 'y'}, {0x1EF7, 'y'},
    {0x1EF9, 'y'},
};

static_assert(std::is_sorted(std::begin(VIETNAMESE_LETTERS), std::end(VIETNAMESE_LETTERS),
                             [](Folded a, Folded b) { return a.letter < b.letter; }));

}  // namespace

std::string fold_vietnamese_diacritics(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    unsigned char byte = static_cast<unsigned char>(text[pos]);
    // The palette folds every title on each keystroke: keep ASCII off the slow path.
    if (byte < 0x80) {
      out.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                               : static_cast<char>(byte));
      ++pos;
      continue;
    }
    char32_t c = decode_utf8(text, pos);
    auto lower = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
    auto it = std::lower_bound(std::begin(VIETNAMESE_LETTERS), std::end(VIETNAMESE_LETTERS), lower,
                               [](Folded f, char32_t l) { return f.letter < l; });
    if (it != std::end(VIETNAMESE_LETTERS) && it->letter == lower)
      out.push_back(it->base);
    else
      append_utf8(out, lower);
  }
  return out;
}

}  // namespace kestrov_kernel

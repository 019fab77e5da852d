#include "runtime/unicode_lower.h"

#include <utf8proc.h>

#include <vector>

#include "kernel/text.h"

namespace kestrov_runtime {
namespace {

constexpr char32_t CAPITAL_SIGMA = 0x03A3;
constexpr char32_t FINAL_SIGMA = 0x03C2;
constexpr char32_t DOTTED_CAPITAL_I = 0x0130;

// One decoded unit: a code point, or a byte that is not valid UTF-8 (kept raw).
struct Unit {
  char32_t code;
  bool raw;
};

bool is_cased(char32_t c) {
  auto cp = static_cast<utf8proc_int32_t>(c);
  switch (utf8proc_category(cp)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
      return true;
    default:
      // Letters outside those classes with a case partner (Ⓐ, Ⅰ) are cased too.
      return utf8proc_tolower(cp) != cp || utf8proc_toupper(cp) != cp;
  }
}

bool is_case_ignorable(char32_t c) {
  switch (c) {
    case 0x0027:
    case 0x002E:
    case 0x003A:
    case 0x00B7:
    case 0x0387:
    case 0x055F:
    case 0x05F4:
    case 0x2018:
    case 0x2019:
    case 0x2024:
    case 0x2027:
    case 0xFE13:
    case 0xFE52:
    case 0xFE55:
    case 0xFF07:
    case 0xFF0E:
    case 0xFF1A:
      return true;
    default:
      break;
  }
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_SK:
      return true;
    default:
      return false;
  }
}

// True when, skipping case-ignorable units, the first unit met is a cased letter.
template <class It>
bool cased_after_ignorables(It begin, It end) {
  for (It it = begin; it != end; ++it) {
    if (it->raw) return false;
    if (!is_case_ignorable(it->code)) return is_cased(it->code);
  }
  return false;
}

// A capital sigma ends a word when a cased letter comes before it and none after it.
bool is_final_sigma(const std::vector<Unit>& units, std::size_t at) {
  auto before_end = units.rend() - static_cast<std::ptrdiff_t>(at);
  return cased_after_ignorables(before_end, units.rend()) &&
         !cased_after_ignorables(units.begin() + static_cast<std::ptrdiff_t>(at) + 1, units.end());
}

void append_code(std::string& out, char32_t c) {
  utf8proc_uint8_t bytes[4];
  auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

}  // namespace

std::string unicode_lower(std::string_view text) {
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return kestrov_kernel::ascii_lower(text);

  std::vector<Unit> units;
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    char32_t c = kestrov_kernel::decode_utf8(text, pos);
    bool raw = c == 0xFFFD && pos - start == 1;
    units.push_back(Unit{raw ? static_cast<unsigned char>(text[start]) : c, raw});
  }

  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& unit = units[i];
    if (unit.raw) {
      out.push_back(static_cast<char>(unit.code));
    } else if (unit.code == DOTTED_CAPITAL_I) {
      out.append("i\xCC\x87");  // i followed by the combining dot above
    } else if (unit.code == CAPITAL_SIGMA && is_final_sigma(units, i)) {
      append_code(out, FINAL_SIGMA);
    } else {
      append_code(
          out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(unit.code))));
    }
  }
  return out;
}

}  // namespace kestrov_runtime

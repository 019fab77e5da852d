#include "app/kit/upper.h"

#include <unicode/ustring.h>

#include <climits>
#include <vector>

namespace kestrov_ide::kit {

std::string upper_case_full(std::string_view text) {
  if (text.empty() || text.size() > INT_MAX / 2) return std::string(text);
  // ASCII needs no tables; most labels are ASCII or Vietnamese.
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
  }

  UErrorCode status = U_ZERO_ERROR;
  std::vector<UChar> utf16(text.size() + 1);
  int32_t utf16_len = 0;
  u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &utf16_len, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return std::string(text);

  // Full upper-casing may add letters ("ß" gives "SS"); when the room guessed is short,
  // ICU says how much it needs.
  std::vector<UChar> upper(static_cast<std::size_t>(utf16_len) + 16);
  int32_t upper_len = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    status = U_ZERO_ERROR;
    upper_len = u_strToUpper(upper.data(), static_cast<int32_t>(upper.size()), utf16.data(),
                             utf16_len, "", &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) break;
    upper.resize(static_cast<std::size_t>(upper_len) + 1);
  }
  if (U_FAILURE(status)) return std::string(text);

  std::string out(static_cast<std::size_t>(upper_len) * 3 + 1, '\0');
  int32_t out_len = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &out_len, upper.data(), upper_len,
              &status);
  if (U_FAILURE(status)) return std::string(text);
  out.resize(static_cast<std::size_t>(out_len));
  return out;
}

}  // namespace kestrov_ide::kit

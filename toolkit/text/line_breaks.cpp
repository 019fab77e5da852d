#include "toolkit/text/line_breaks.h"

#include <linebreak.h>

#include <mutex>

namespace toolkit {

std::vector<std::size_t> line_break_offsets(std::string_view paragraph) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { init_linebreak(); });
  std::vector<std::size_t> offsets;
  if (paragraph.empty()) return {0};
  std::vector<char> breaks(paragraph.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(), nullptr,
                      breaks.data());
  for (std::size_t i = 0; i + 1 < paragraph.size(); ++i) {
    if (breaks[i] == LINEBREAK_ALLOWBREAK || breaks[i] == LINEBREAK_MUSTBREAK) {
      offsets.push_back(i + 1);
    }
  }
  offsets.push_back(paragraph.size());
  return offsets;
}

}  // namespace toolkit

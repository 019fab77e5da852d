// Stand-in until output cleaning is built.
#include "app/workspace/output_text/output_text.h"

namespace kestrov_ide::workspace::output_text {

std::string clean_output_text(std::string_view text) {
  return std::string(text);
}
std::string head_output_lines(std::string_view text, std::size_t) {
  return std::string(text);
}
std::string tail_output_lines(std::string_view text, std::size_t) {
  return std::string(text);
}

}  // namespace kestrov_ide::workspace::output_text

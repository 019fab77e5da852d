#include "app/search/match_snippet.h"

#include <algorithm>

#include "kernel/text.h"

namespace kestrov_ide::search {
namespace {

bool continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::size_t indentation_end(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t next = pos;
    if (!kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(line, next))) break;
    pos = next;
  }
  return pos;
}

MatchSnippet match_snippet(std::string_view line, std::size_t indent_end, std::size_t match_start,
                           std::size_t match_end) {
  std::size_t start = std::min(match_start, indent_end);
  // Walk back from the match at most 54 characters; stopping short of `start` moves it.
  std::size_t back = match_start;
  for (std::size_t chars = 0; chars < SNIPPET_BEFORE && back > start; ++chars) {
    do --back;
    while (back > start && continuation(line[back]));
  }
  if (back > start) start = back;

  std::size_t end = start;
  for (std::size_t chars = 0; chars < SNIPPET_LENGTH && end < line.size(); ++chars) {
    do ++end;
    while (end < line.size() && continuation(line[end]));
  }
  end = std::max(end, std::min(match_end, line.size()));

  MatchSnippet snippet;
  snippet.text = std::string(line.substr(start, end - start));
  snippet.match_start = match_start - start;
  snippet.match_end = std::min(match_end - start, snippet.text.size());
  return snippet;
}

}  // namespace kestrov_ide::search

#include "app/search/search_project.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <re2/re2.h>

#include "app/search/match_snippet.h"
#include "app/search/project_files.h"
#include "engine/binary/utf8_lossy.h"
#include "kernel/bilingual.h"
#include "kernel/fs.h"
#include "kernel/text.h"

namespace kestrov_ide::search {
namespace {

using kestrov_kernel::tr;

SearchError pattern_error(const RE2& pattern) {
  if (pattern.error_code() == RE2::ErrorPatternTooLarge) {
    return SearchError{fmt::format(
        fmt::runtime(tr("Biểu thức chính quy sau khi biên dịch vượt quá giới hạn {} byte.",
                        "Compiled regex exceeds size limit of {} bytes.")),
        MAX_PATTERN_BYTES)};
  }
  return SearchError{fmt::format(
      fmt::runtime(tr("Biểu thức chính quy không hợp lệ: {}", "Invalid regular expression: {}")),
      pattern.error())};
}

// The file's text, or none when it is too large, unreadable or binary.
std::optional<std::string> searchable_text(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  if (static_cast<std::uintmax_t>(st.st_size) > MAX_SEARCH_FILE_BYTES) return std::nullopt;
  auto bytes = kestrov_kernel::read_file(path);
  if (!bytes) return std::nullopt;
  std::size_t probe = std::min(bytes->size(), BINARY_PROBE_BYTES);
  if (std::memchr(bytes->data(), '\0', probe) != nullptr) return std::nullopt;
  return kestrov_ide_engine::binary::utf8_lossy(*bytes);
}

// Walks one file's matches into `result`; false once the hit limit stops the search.
bool search_text(const RE2& pattern, const std::filesystem::path& path, std::string_view text,
                 SearchResult& result) {
  bool file_has_hit = false;
  bool go_on = true;
  std::uint32_t line_index = 0;
  kestrov_kernel::for_each_line(text, [&](std::string_view line) {
    if (!go_on) return;
    const std::uint32_t this_line = line_index++;
    std::size_t indent_end = std::string_view::npos;
    // The characters before the match, counted on from the previous match of the line.
    std::size_t counted_bytes = 0;
    std::size_t counted_chars = 0;
    std::size_t pos = 0;
    while (pos <= line.size()) {
      re2::StringPiece found;
      if (!pattern.Match(re2::StringPiece(line.data(), line.size()), pos, line.size(),
                         RE2::UNANCHORED, &found, 1)) {
        break;
      }
      std::size_t start = static_cast<std::size_t>(found.data() - line.data());
      std::size_t end = start + found.size();
      if (found.empty()) {
        // Empty matches are no hits; step over one character so the walk goes on.
        if (end >= line.size()) break;
        std::size_t next = end;
        (void)kestrov_kernel::decode_utf8(line, next);
        pos = next;
        continue;
      }
      if (result.hits.size() >= MAX_SEARCH_HITS) {
        result.truncated = true;
        go_on = false;
        return;
      }
      if (indent_end == std::string_view::npos) indent_end = indentation_end(line);
      counted_chars +=
          kestrov_kernel::count_chars(line.substr(counted_bytes, start - counted_bytes));
      counted_bytes = start;
      MatchSnippet snippet = match_snippet(line, indent_end, start, end);
      result.hits.push_back(SearchHit{path, std::move(snippet.text), snippet.match_start,
                                      snippet.match_end, this_line,
                                      static_cast<std::uint32_t>(counted_chars)});
      file_has_hit = true;
      pos = end;
    }
  });
  if (file_has_hit) ++result.files;
  return go_on;
}

}  // namespace

kestrov_kernel::Result<SearchResult, SearchError> search_project(
    const std::filesystem::path& folder, const SearchQuery& query,
    const std::atomic<bool>& cancel) {
  if (query.text.empty()) return SearchResult{};

  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingUTF8);
  options.set_literal(!query.regular_expression);
  options.set_case_sensitive(query.case_sensitive);
  options.set_max_mem(MAX_PATTERN_BYTES);
  options.set_log_errors(false);
  RE2 pattern(query.text, options);
  if (!pattern.ok()) return std::unexpected(pattern_error(pattern));

  SearchResult result;
  for (const auto& path : collect_project_files(folder, MAX_SEARCH_FILES)) {
    if (cancel.load(std::memory_order_relaxed)) break;
    auto text = searchable_text(path);
    if (!text) continue;
    // A literal absent from the whole text is in none of its lines: one scan skips the file.
    if (!query.regular_expression && !RE2::PartialMatch(*text, pattern)) continue;
    if (!search_text(pattern, path, *text, result)) break;
  }
  return result;
}

}  // namespace kestrov_ide::search

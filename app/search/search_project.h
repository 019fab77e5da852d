#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/result.h"

// The workbench's project search: a text or a regular expression in every text file of the
// project folder.
namespace kestrov_ide::search {

struct SearchQuery {
  // Empty: no search.
  std::string text;
  bool case_sensitive = false;
  // False: the text is matched literally.
  bool regular_expression = false;
};

struct SearchHit {
  // The project folder joined with the file's relative path.
  std::filesystem::path path;
  // An excerpt of the matching line.
  std::string snippet;
  // The match's byte range in the snippet.
  std::size_t match_start = 0;
  std::size_t match_end = 0;
  // Zero-based line, and the characters before the match in that line.
  std::uint32_t line = 0;
  std::uint32_t column = 0;

  bool operator==(const SearchHit&) const = default;
};

struct SearchResult {
  std::vector<SearchHit> hits;
  // Files with at least one hit.
  std::size_t files = 0;
  // More matches existed than were kept.
  bool truncated = false;
};

// A search that could not start: the pattern's error, for the user to fix.
struct SearchError {
  std::string text;
};

inline constexpr std::size_t MAX_SEARCH_FILES = 50000;
inline constexpr std::uintmax_t MAX_SEARCH_FILE_BYTES = 2 * 1024 * 1024;
inline constexpr std::size_t BINARY_PROBE_BYTES = 8192;
inline constexpr std::size_t MAX_SEARCH_HITS = 2000;
inline constexpr std::int64_t MAX_PATTERN_BYTES = 4 * 1024 * 1024;

// Searches the files `collect_project_files` gives, skipping files over 2 MiB, binary files
// (a zero byte among the first 8 KiB) and unreadable ones; invalid UTF-8 reads as U+FFFD.
// Blocks on the file system, so it runs on a background thread; `cancel` is read before each
// file, and a cancelled search gives what it found so far. Reads files, never writes.
kestrov_kernel::Result<SearchResult, SearchError> search_project(
    const std::filesystem::path& folder, const SearchQuery& query, const std::atomic<bool>& cancel);

}  // namespace kestrov_ide::search

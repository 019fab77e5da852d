#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Turning texts and paths into what a page shows: names, display paths, one-line titles
// and summaries. Character counts are Unicode scalar values, and every cut falls between
// whole characters.
namespace kestrov_ide::kit {

// The last name of `path` ("b" for "/a/b/"), or nothing for the root, an empty path, "."
// or a path ending in "..". Bytes that are not UTF-8 show as U+FFFD.
std::optional<std::string> path_last_component(const std::filesystem::path& path);

// `path` relative to `base` when it lies inside it (whole names: "/ab" is not in "/a"),
// else the whole path; with forward slashes, and U+FFFD for bytes that are not UTF-8.
std::string relative_display_path(const std::filesystem::path& path,
                                  const std::optional<std::filesystem::path>& base);

// The first line that holds more than white space, trimmed, cut to 80 characters with
// a closing "…".
std::string first_line_summary(std::string_view text);

// The first line that holds more than white space, trimmed, cut to 72 characters with
// a closing "…", for the rows of lists.
std::string first_line_title(std::string_view text);

// The first `max_sentences` sentences of an agent's text, then as many of them as fit
// in `max_chars` characters; with none fitting, the text cut to `max_chars` characters
// ending in "…". A sentence ends at ".", "!" or "?" before white space or the end.
std::string ellipsize(std::string_view text, std::size_t max_sentences, std::size_t max_chars);

// The home folder from HOME, else from USERPROFILE, else nothing.
std::optional<std::filesystem::path> home_dir_env();

}  // namespace kestrov_ide::kit

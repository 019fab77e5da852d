#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the user gathered for the next prompt, written at its head as Markdown: a review
// note left for the session, and context quotes taken from replies, code, diffs or the
// terminal. The labels inside the quotes are English in both UI languages: the agent
// reads them.
namespace kestrov_ide::workspace::composer {

enum class QuoteKind : std::uint8_t { Message = 0, Code = 1, DiffHunk = 2, Terminal = 3 };

// One quoted excerpt, as the strip above the composer shows it and the prompt carries it.
struct ContextQuote {
  std::uint64_t number = 0;  // unique per quote: keys its chip and its removal
  QuoteKind kind = QuoteKind::Message;
  std::optional<std::string> path;
  std::optional<std::uint64_t> first_line;
  std::optional<std::uint64_t> last_line;
  std::string text;  // lines end in "\n" or "\r\n"
  std::string note;  // empty when none

  bool operator==(const ContextQuote&) const = default;
};

// At most this many lines of each quote go into the prompt.
inline constexpr std::size_t QUOTE_LINE_LIMIT = 12;

// "`src/a.rs` (L10-L12)", "`src/a.rs` (L7)", "`src/a.rs`", or by kind without a path:
// "Quoted message", "Code selection", "Diff hunk", "Terminal excerpt".
std::string context_quote_label(const ContextQuote& quote);

// Each quote as a block: "> **Context ({label})**", its first 12 lines quoted, the note
// as "Note: …", then an empty line. None for no quotes.
std::optional<std::string> format_context_quotes(const std::vector<ContextQuote>& quotes);

// Session key → the note left for its next turn; a session not started yet is "__new__".
using ReviewNotes = std::map<std::string, std::string>;
inline constexpr std::string_view NEW_SESSION_NOTE_KEY = "__new__";

// Takes the session's note out of the map, trimmed; none when there was none or it was
// blank (the entry goes either way).
std::optional<std::string> take_review_note(ReviewNotes& notes, const std::string& key);

// The note as a header ("[Review note]: …" in the UI language) in front of `text`; a
// blank text leaves the header alone, without the blank line after it.
std::string prefix_review_note(std::string_view note, std::string_view text);

}  // namespace kestrov_ide::workspace::composer

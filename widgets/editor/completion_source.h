#pragma once

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/async/clock.h"

// What a code editor asks of the program for completions and inline suggestions. The
// program writes the sources (a language server's, an inline suggestion service's); the
// editor calls them, waits for their answers without blocking, and drops a request whose
// answer is no longer wanted (its coroutine is cancelled).
namespace widgets {

// Why completions were asked for.
enum class CompletionTrigger : std::uint8_t {
  Invoked,    // the user asked (Ctrl+Space)
  Character,  // a typed character opens them (see CompletionSource::is_trigger)
};

struct CompletionContext {
  CompletionTrigger trigger = CompletionTrigger::Invoked;
  // The character typed, for CompletionTrigger::Character.
  std::string character;
};

struct CompletionItem {
  std::string label;
  // Put in place of the word before the cursor; the label when empty.
  std::string insert_text;
  std::string detail;
};

struct CompletionList {
  std::vector<CompletionItem> items;
  // More items would come with more typed characters.
  bool incomplete = false;
};

// Text to insert at `offset` (a byte offset of the text it was asked for), shown as ghost
// text until it is accepted with Tab or the text or the caret changes.
struct InlineSuggestion {
  std::size_t offset = 0;
  std::string text;
};

class CompletionSource {
 public:
  virtual ~CompletionSource() = default;

  // 1. The completions at byte `offset` of `text`.
  virtual boost::asio::awaitable<CompletionList> completions(std::string text, std::size_t offset,
                                                             CompletionContext context) = 0;
  // 2. A continuation of `text` at the cursor (a byte offset), or none.
  virtual boost::asio::awaitable<std::optional<InlineSuggestion>> inline_suggestion(
      std::string text, std::size_t cursor) = 0;
  // 3. The quiet time after the last edit before the editor asks for an inline suggestion.
  virtual toolkit::Duration inline_debounce() const { return std::chrono::milliseconds(350); }
  // 4. Fills in what the items left out (details), before one is inserted; by default
  // the items as they are.
  virtual boost::asio::awaitable<std::vector<CompletionItem>> resolve_completions(
      std::vector<CompletionItem> items);
  // 5. Whether `inserted`, just typed so that the cursor is at byte `offset` of `text`,
  // opens the completions.
  virtual bool is_trigger(std::string_view text, std::size_t offset,
                          std::string_view inserted) const = 0;
};

// What is under the pointer, as the hover card shows it.
struct HoverInfo {
  std::string text;
};

// A place to go to: a file and, when known, a row and column of characters in it.
struct EditorLocation {
  std::string path;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> position;
};

class HoverProvider {
 public:
  virtual ~HoverProvider() = default;
  virtual boost::asio::awaitable<std::optional<HoverInfo>> hover(std::string text,
                                                                 std::size_t offset) = 0;
};

class DefinitionProvider {
 public:
  virtual ~DefinitionProvider() = default;
  // Where the symbol at byte `offset` is defined; empty when nowhere.
  virtual boost::asio::awaitable<std::vector<EditorLocation>> definition(std::string text,
                                                                         std::size_t offset) = 0;
};

}  // namespace widgets

#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kestrov_ide_engine::lsp {

// Why an operation of the language-server client failed.
struct LspError {
  // Any failure, shown as its text alone.
  struct Message {
    std::string text;
    bool operator==(const Message&) const = default;
  };
  struct Stopped {
    bool operator==(const Stopped&) const = default;
  };
  // What was wrong with the server's answer.
  struct UnexpectedAnswer {
    std::string what;
    bool operator==(const UnexpectedAnswer&) const = default;
  };

  std::variant<Message, Stopped, UnexpectedAnswer> value;

  static LspError message(std::string text) { return {Message{std::move(text)}}; }
  static LspError stopped() { return {Stopped{}}; }
  static LspError unexpected_answer(std::string what) {
    return {UnexpectedAnswer{std::move(what)}};
  }

  // The text itself, "the language server stopped", or
  // "unexpected answer from the language server: {}".
  std::string text() const;

  bool operator==(const LspError&) const = default;
};

}  // namespace kestrov_ide_engine::lsp

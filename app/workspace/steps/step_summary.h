#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/workspace/steps/test_runs.h"

namespace kestrov_ide::workspace::steps {

// One row of a step card: what one work entry, or a run of reads or edits, did. Owns its
// texts, so it stays valid after the entries it came from change.
struct StepSummary {
  struct Search {
    std::optional<std::uint64_t> matches;  // non-blank output lines; never 0
    std::string text;                      // the command's one-line text
    std::optional<std::string> query;
    std::optional<std::string> path;
    bool operator==(const Search&) const = default;
  };
  struct Read {
    std::vector<std::string> names;  // distinct file names, in the order first read
    bool operator==(const Read&) const = default;
  };
  struct List {
    std::optional<std::uint64_t> entries;  // non-blank output lines; never 0
    std::string text;
    std::optional<std::string> path;
    bool operator==(const List&) const = default;
  };
  struct Edit {
    std::vector<std::string> names;
    std::uint64_t added = 0;
    std::uint64_t removed = 0;
    bool operator==(const Edit&) const = default;
  };
  using Test = TestStep;
  // The command the agent runs right now.
  struct Running {
    std::string title;  // command_title of the text
    std::string text;   // the full one-line text
    bool operator==(const Running&) const = default;
  };
  struct Command {
    std::string text;  // cut to 72 characters
    std::optional<std::int32_t> exit_code;
    bool ok = true;
    bool running = false;
    bool operator==(const Command&) const = default;
  };
  struct Tool {
    std::string name;  // "server · tool" for a tool of a server
    bool running = false;
    bool failed = false;
    bool operator==(const Tool&) const = default;
  };

  using Value = std::variant<Search, Read, List, Edit, Test, Running, Command, Tool>;
  Value value;

  StepSummary() = default;
  template <class T>
  requires std::is_constructible_v<Value, T&&> StepSummary(T&& summary)
      : value(std::forward<T>(summary)) {}
  // Defined in the .cpp so that the variant's code is compiled once.
  StepSummary(const StepSummary& other);
  StepSummary(StepSummary&& other) noexcept;
  StepSummary& operator=(const StepSummary& other);
  StepSummary& operator=(StepSummary&& other) noexcept;
  ~StepSummary();

  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&value);
  }
  template <class T>
  T* get_if() {
    return std::get_if<T>(&value);
  }

  bool operator==(const StepSummary& other) const;
};

}  // namespace kestrov_ide::workspace::steps

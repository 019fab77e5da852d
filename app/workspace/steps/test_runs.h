#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/timeline/timeline_item.h"

// Test runs among an agent's commands: which runners count, and the counts of a finished run.
namespace kestrov_ide::workspace::steps {

enum class TestOutcome : std::uint8_t { Running = 0, Passed = 1, Failed = 2 };

// A test command as the step card shows it.
struct TestStep {
  TestOutcome outcome = TestOutcome::Running;
  // Passed: tests passed; Failed: tests failed (none when none were counted).
  std::optional<std::uint64_t> count;
  // Passed: the total; Failed: tests passed.
  std::optional<std::uint64_t> of;
  std::string text;  // the command text cut to 64 characters
  bool operator==(const TestStep&) const = default;
};

// Whether the one-line command text runs a project's tests (jest, cargo test, npm test, …).
bool is_test_command(std::string_view text);

// The test step of a command, none when it is no test command. `text` is the command's
// one-line text; `settled` is the entry's flag that its turn has ended.
std::optional<TestStep> parse_test_run(std::string_view text, std::string_view output,
                                       std::optional<std::int32_t> exit_code,
                                       kestrov_ide_engine::timeline::ItemStatus status,
                                       bool settled);

// "Failed · 2", or "Failed" without a count, in the UI language.
std::string test_failed_label(std::optional<std::uint64_t> count);
// "Passed · 5/6", "Passed · 5", or "Passed" without a count, in the UI language.
std::string test_passed_label(std::optional<std::uint64_t> count, std::optional<std::uint64_t> of);

}  // namespace kestrov_ide::workspace::steps

#include "app/workspace/steps/test_runs.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/step_text.h"
#include "app/workspace/steps/word_tests.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

using kestrov_ide_engine::timeline::ItemStatus;

constexpr std::size_t TEST_TEXT_CHARS = 64;

// "+12" or "12" and nothing else, fitting in 64 bits.
std::optional<std::uint64_t> read_count(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  return read_decimal(text);
}

// The number before the first occurrence of `marker` that has one: cargo writes
// "test result: FAILED. 3 passed; 1 failed", where the first " failed" has no count.
std::optional<std::uint64_t> count_before(std::string_view line, std::string_view marker) {
  std::size_t from = 0;
  while (from < line.size()) {
    auto at = line.find(marker, from);
    if (at == std::string_view::npos) return std::nullopt;
    if (auto count = number_before(line.substr(from), marker)) {
      return count;
    }
    from = at + 1;
  }
  return std::nullopt;
}

// The summary lines a finished run printed, by the runner that prints them.
struct TestCounts {
  bool harness_seen = false;  // cargo's "test result:" lines, one per target
  std::uint64_t harness_passed = 0;
  std::uint64_t harness_failed = 0;
  bool jest_seen = false;  // Jest and Vitest "Tests:" lines
  std::optional<std::uint64_t> jest_passed, jest_failed, jest_total;
  std::optional<std::uint64_t> node_pass, node_fail;  // node --test and TAP
  std::uint64_t go_pass = 0, go_fail = 0;
  bool generic_seen = false;  // pytest's closing line and the like
  std::optional<std::uint64_t> generic_passed, generic_failed;

  // `line` as printed and `lower`, the same line with ASCII letters in lower case.
  void read_line(std::string_view line, std::string_view lower) {
    std::string_view original = kestrov_kernel::trim_unicode(line);
    // Lower-casing keeps every byte's place, so the trimmed line sits at the same offsets.
    const std::string_view l =
        lower.substr(static_cast<std::size_t>(original.data() - line.data()), original.size());
    if (l.size() >= 12 && l.starts_with("test result:")) {
      harness_seen = true;
      harness_passed += count_before(l, " passed").value_or(0);
      if (auto failed = count_before(l, " failed")) harness_failed += *failed;
    } else if (l.size() >= 6 && (l.starts_with("tests:") || l.starts_with("tests "))) {
      auto passed = count_before(l, " passed");
      auto failed = count_before(l, " failed");
      auto total = count_before(l, " total");
      if (!total) total = total_in_parentheses(l);
      if (passed || failed) {
        jest_seen = true;
        jest_passed = passed;
        jest_failed = failed;
        jest_total = total;
      }
    } else if (original.size() >= 9 &&
               (original.starts_with("--- PASS:") || original.starts_with("--- FAIL:"))) {
      ++(original[4] == 'P' ? go_pass : go_fail);
    } else if (read_tap_line(l)) {
    } else if ((l.find(" passed") != std::string_view::npos ||
                l.find(" failed") != std::string_view::npos) &&
               (l.find(" in ") != std::string_view::npos || l.starts_with('=') ||
                l.ends_with("passed") || l.ends_with("failed"))) {
      auto passed = count_before(l, " passed");
      auto failed = count_before(l, " failed");
      if (passed || failed) {
        generic_seen = true;
        generic_passed = passed;
        generic_failed = failed;
      }
    }
  }

  // Vitest prints the total in parentheses after the passed count: "Tests 4 passed (4)".
  static std::optional<std::uint64_t> total_in_parentheses(std::string_view l) {
    auto passed = l.find("passed");
    if (passed == std::string_view::npos) return std::nullopt;
    auto open = l.find('(', passed);
    if (open == std::string_view::npos) return std::nullopt;
    auto close = l.find(')', open);
    if (close == std::string_view::npos) return std::nullopt;
    return read_count(kestrov_kernel::trim_unicode(l.substr(open + 1, close - open - 1)));
  }

  // "ℹ pass 5" of the Node runner, "# pass 5" of TAP.
  bool read_tap_line(std::string_view l) {
    for (std::string_view sign : {std::string_view("ℹ "), std::string_view("# ")}) {
      if (!l.starts_with(sign)) continue;
      std::string_view rest = l.substr(sign.size());
      bool pass = rest.starts_with("pass ");
      if (!pass && !rest.starts_with("fail ")) continue;
      auto value = read_count(kestrov_kernel::trim_unicode(rest.substr(5)));
      (pass ? node_pass : node_fail) = value;
      return true;
    }
    return false;
  }
};

TestStep decide(const TestCounts& counts, bool looks_failed, std::string text) {
  struct Source {
    std::uint64_t failed;
    std::optional<std::uint64_t> passed;
    std::optional<std::uint64_t> total;
  };
  std::optional<Source> source;
  if (counts.harness_seen) {
    source = Source{counts.harness_failed, counts.harness_passed, counts.harness_passed};
  } else if (counts.jest_seen) {
    source = Source{counts.jest_failed.value_or(0), counts.jest_passed,
                    counts.jest_total ? counts.jest_total : counts.jest_passed};
  } else if (counts.node_pass || counts.node_fail) {
    source = Source{counts.node_fail.value_or(0), counts.node_pass.value_or(0),
                    counts.node_pass.value_or(0)};
  } else if (counts.go_pass > 0 || counts.go_fail > 0) {
    source = Source{counts.go_fail, counts.go_pass, counts.go_pass};
  } else if (counts.generic_seen) {
    source =
        Source{counts.generic_failed.value_or(0), counts.generic_passed, counts.generic_passed};
  }
  if (!source) {
    return {looks_failed ? TestOutcome::Failed : TestOutcome::Passed, std::nullopt, std::nullopt,
            std::move(text)};
  }
  if (source->failed != 0 || looks_failed) {
    std::optional<std::uint64_t> failed;
    if (source->failed != 0) failed = source->failed;
    return {TestOutcome::Failed, failed, source->passed, std::move(text)};
  }
  return {TestOutcome::Passed, source->passed, source->total, std::move(text)};
}

}  // namespace

bool is_test_command(std::string_view text) {
  auto words = split_shell_words(kestrov_kernel::ascii_lower(text));
  if (words.empty()) return false;
  std::string program = split_tail_utf8(words[0]);
  std::string_view first = words.size() > 1 ? std::string_view(words[1]) : std::string_view();
  std::string_view second = words.size() > 2 ? std::string_view(words[2]) : std::string_view();
  auto any_word = [&](auto predicate) { return std::ranges::any_of(words, predicate); };
  static constexpr std::array<std::string_view, 8> RUNNERS{"ava",   "jest",   "rspec",  "ctest",
                                                           "mocha", "vitest", "pytest", "phpunit"};
  static constexpr std::array<std::string_view, 7> WITH_TEST{"go",   "bun",   "mix",   "zig",
                                                             "deno", "swift", "dotnet"};
  if (one_of(program, RUNNERS)) return true;
  if (one_of(program, WITH_TEST)) return first == "test";
  if (program == "cargo") return first == "test" || first == "nextest";
  if (program == "npx") {
    return first == "jest" || first == "mocha" || first == "vitest" || first == "playwright";
  }
  if (program == "npm" || program == "pnpm" || program == "yarn") {
    if (first == "t" || first == "test") return true;
    if (first == "run") return second.starts_with("test");
    if (first == "exec" || first == "dlx") {
      return second == "jest" || second == "vitest" || second == "pytest";
    }
    return false;
  }
  if (program == "node") return any_word([](const std::string& w) { return w == "--test"; });
  if (program == "python" || program == "python3" || program == "uv") {
    return any_word([](const std::string& w) { return w == "unittest" || w == "pytest"; });
  }
  if (program == "gradle" || program == "gradlew") {
    return any_word([](const std::string& w) { return w == "test" || w.ends_with(":test"); });
  }
  return false;
}

std::optional<TestStep> parse_test_run(std::string_view text, std::string_view output,
                                       std::optional<std::int32_t> exit_code, ItemStatus status,
                                       bool settled) {
  if (!is_test_command(text)) return std::nullopt;
  std::string shown = truncate_chars(text, TEST_TEXT_CHARS);
  if (status == ItemStatus::Running && !settled) {
    return TestStep{TestOutcome::Running, std::nullopt, std::nullopt, std::move(shown)};
  }
  TestCounts counts;
  // One lower-case copy of the output, not one per line.
  const std::string lowered = kestrov_kernel::ascii_lower(output);
  kestrov_kernel::for_each_line(lowered, [&](std::string_view lower) {
    const auto at = static_cast<std::size_t>(lower.data() - lowered.data());
    counts.read_line(output.substr(at, lower.size()), lower);
  });
  bool looks_failed = status == ItemStatus::Failed || (exit_code && *exit_code != 0);
  return decide(counts, looks_failed, std::move(shown));
}

std::string test_failed_label(std::optional<std::uint64_t> count) {
  bool english = kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed);
  if (!count) return english ? "Failed" : "Trượt";
  return english ? fmt::format("Failed · {}", *count) : fmt::format("Trượt · {} lỗi", *count);
}

std::string test_passed_label(std::optional<std::uint64_t> count, std::optional<std::uint64_t> of) {
  bool english = kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed);
  if (!count) return english ? "Passed" : "Qua";
  if (of) {
    return english ? fmt::format("Passed · {}/{}", *count, *of)
                   : fmt::format("Qua · {}/{} test", *count, *of);
  }
  return english ? fmt::format("Passed · {}", *count) : fmt::format("Qua · {} test", *count);
}

}  // namespace kestrov_ide::workspace::steps

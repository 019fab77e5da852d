// Stand-ins while the bodies are written.
#include "app/workspace/steps/command_lines.h"
#include "app/workspace/steps/command_run.h"
#include "app/workspace/steps/command_step.h"
#include "app/workspace/steps/command_titles.h"
#include "app/workspace/steps/program_name.h"
#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/step_groups.h"
#include "app/workspace/steps/step_text.h"
#include "app/workspace/steps/test_runs.h"
#include "engine/conversation/timeline.h"

namespace kestrov_ide::workspace::steps {

std::optional<BenignExit> classify_command_run(std::string_view, std::string_view,
                                               std::optional<std::int32_t>) {
  return std::nullopt;
}
bool command_run_failed(std::string_view, std::string_view, std::optional<std::int32_t> code) {
  return code && *code != 0;
}
bool has_windows_shell_error(std::string_view) {
  return false;
}
bool is_git_stash_read_arg(std::string_view) {
  return false;
}
bool is_git_config_read_arg(std::string_view) {
  return false;
}
std::string step_command_text(std::string_view command) {
  return std::string(command);
}
std::string truncate_chars(std::string_view text, std::size_t) {
  return std::string(text);
}
std::optional<std::uint64_t> count_nonempty_lines(std::string_view) {
  return std::nullopt;
}
std::optional<std::uint64_t> number_before(std::string_view, std::string_view) {
  return std::nullopt;
}
std::string format_name_list(std::span<const std::string>) {
  return {};
}
std::string command_title(std::string_view command) {
  return std::string(command);
}
std::optional<std::string> git_push_branch(std::string_view) {
  return std::nullopt;
}
std::string push_branch_title(const std::optional<std::string>&) {
  return {};
}
bool is_test_command(std::string_view) {
  return false;
}
std::optional<TestStep> parse_test_run(std::string_view, std::string_view,
                                       std::optional<std::int32_t>,
                                       kestrov_ide_engine::timeline::ItemStatus, bool) {
  return std::nullopt;
}
std::string test_failed_label(std::optional<std::uint64_t>) {
  return {};
}
std::string test_passed_label(std::optional<std::uint64_t>, std::optional<std::uint64_t>) {
  return {};
}
StepSummary::StepSummary(const StepSummary& other) = default;
StepSummary::StepSummary(StepSummary&& other) noexcept = default;
StepSummary& StepSummary::operator=(const StepSummary& other) = default;
StepSummary& StepSummary::operator=(StepSummary&& other) noexcept = default;
StepSummary::~StepSummary() = default;
bool StepSummary::operator==(const StepSummary& other) const = default;
StepSummary parse_command_step(const CommandEntryView& entry, std::optional<std::string_view>) {
  return StepSummary::Command{std::string(entry.command), entry.exit_code, true, false};
}
StepSummary::Command command_step(std::string_view text, std::string_view,
                                  std::optional<std::int32_t> exit_code,
                                  kestrov_ide_engine::timeline::ItemStatus, bool) {
  return {std::string(text), exit_code, true, false};
}
std::optional<std::string> first_operand(std::span<const std::string>) {
  return std::nullopt;
}
std::vector<std::string> read_targets(std::string_view, std::span<const std::string>) {
  return {};
}
std::vector<StepGroup> build_step_groups(
    std::span<const kestrov_ide_engine::conversation::TimelineEntry* const>,
    std::optional<std::string_view>) {
  return {};
}

}  // namespace kestrov_ide::workspace::steps

#include "app/workspace/entries/approval_lines.h"

#include "app/workspace/entries/entry_labels.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/workspace/steps/approval_titles.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_ide_engine::api::ApprovalPayload;
using kestrov_ide_engine::protocol::ApprovalDecision;
using kestrov_kernel::tr;

std::string filled(std::string_view vi, std::string_view en, std::string_view value) {
  return fmt::format(fmt::runtime(tr(vi, en)), value);
}

std::optional<std::string> tool_code_line(const ApprovalPayload::Elicitation& tool) {
  if (tool.tool_name && !tool.server_name.empty())
    return fmt::format("{} · {}", tool.server_name, *tool.tool_name);
  if (tool.tool_name) return *tool.tool_name;
  if (!tool.server_name.empty()) return tool.server_name;
  return std::nullopt;
}

}  // namespace

void push_read_access_lines(std::vector<std::string>& lines, std::span<const std::string> paths) {
  for (const std::string& path : paths)
    lines.push_back(filled("Quyền đọc: {}", "Read access to: {}", path));
}

void push_write_access_lines(std::vector<std::string>& lines, std::span<const std::string> paths) {
  for (const std::string& path : paths)
    lines.push_back(filled("Quyền ghi vào: {}", "Write access to: {}", path));
}

std::vector<std::string> write_access_lines(const std::optional<std::string>& path) {
  std::vector<std::string> lines;
  if (path) push_write_access_lines(lines, std::span(&*path, 1));
  return lines;
}

std::vector<std::string> network_access_lines(const std::optional<std::string>& host) {
  std::vector<std::string> lines;
  if (host) lines.push_back(network_access_label(*host));
  return lines;
}

ApprovalFacts approval_facts(const kestrov_ide_engine::api::ApprovalRequest& request,
                             std::optional<std::string_view> project_folder) {
  ApprovalFacts facts;
  std::visit(kestrov_kernel::overloaded{
                 [&](const ApprovalPayload::Command& command) {
                   const std::optional<std::string> host =
                       command.network ? command.network->host : std::nullopt;
                   facts.code = command.command;
                   facts.details = network_access_lines(host);
                   if (command.cwd && (!project_folder || *command.cwd != *project_folder))
                     facts.details.push_back(folder_label(*command.cwd));
                   facts.network =
                       host.has_value() ||
                       (command.command && steps::command_uses_network(*command.command));
                 },
                 [&](const ApprovalPayload::FileChange& change) {
                   facts.details = write_access_lines(change.grant_root);
                 },
                 [&](const ApprovalPayload::Elicitation& tool) {
                   facts.code = tool_code_line(tool);
                   if (tool.message) facts.details.push_back(*tool.message);
                 },
                 [&](const ApprovalPayload::Questions&) {},
                 [&](const ApprovalPayload::Permissions& access) {
                   if (access.network)
                     facts.details.emplace_back(tr("Truy cập mạng", "Network access"));
                   push_read_access_lines(facts.details, access.read_paths);
                   push_write_access_lines(facts.details, access.write_paths);
                   facts.network = access.network;
                 },
             },
             request.payload.value);
  if (request.reason) facts.details.insert(facts.details.begin(), *request.reason);
  return facts;
}

std::string approval_mode_line(bool network, kestrov_ide_engine::records::SessionMode mode) {
  using kestrov_ide_engine::records::SessionMode;
  if (network)
    return std::string(
        tr("Lệnh này dùng mạng. Ở chế độ đang chọn, KESTROV hỏi bạn trước mỗi lệnh "
           "dùng mạng.",
           "This command uses the network. In the current mode, KESTROV asks "
           "before any network command."));
  if (mode == SessionMode::Ask)
    return std::string(tr("Ở chế độ đang chọn, KESTROV hỏi bạn trước mỗi lệnh hoặc thay đổi.",
                          "In the current mode, KESTROV asks before every command or edit."));
  return std::string(
      tr("Ở chế độ đang chọn, KESTROV hỏi bạn trước khi chạy lệnh ngoài dự án hoặc "
         "có ảnh hưởng rộng.",
         "In the current mode, KESTROV asks before running commands outside the "
         "project or with wider impact."));
}

bool decision_allows(const ApprovalDecision& decision) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const ApprovalDecision::Accept&) { return true; },
          [](const ApprovalDecision::AcceptForSession&) { return true; },
          [](const ApprovalDecision::Decline&) { return false; },
          [](const ApprovalDecision::Cancel&) { return false; },
          [](const ApprovalDecision::AcceptWithExecpolicyAmendment&) { return true; },
          [](const ApprovalDecision::ApplyNetworkPolicyAmendment& rule) { return rule.allow; },
          // Answers to questions let the agent go on.
          [](const ApprovalDecision::Answers&) { return true; },
      },
      decision.value);
}

std::optional<std::size_t> default_answer(std::span<const ApprovalDecision> options) {
  const auto it = std::ranges::find_if(options, decision_allows);
  if (it == options.end()) return std::nullopt;
  return static_cast<std::size_t>(it - options.begin());
}

bool offers_decline(std::span<const ApprovalDecision> options) {
  return std::ranges::any_of(
      options, [](const ApprovalDecision& d) { return d.is<ApprovalDecision::Decline>(); });
}

}  // namespace kestrov_ide::workspace::entries

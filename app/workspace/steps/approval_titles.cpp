#include "app/workspace/steps/approval_titles.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "app/workspace/steps/command_lines.h"
#include "app/workspace/steps/command_titles.h"
#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/step_text.h"
#include "app/workspace/steps/word_tests.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

using kestrov_ide_engine::api::ApprovalPayload;
using kestrov_kernel::tr;

// What a command asks for, the most serious last: a line is titled by its most serious
// command, so "cd d && rm -rf x" asks to delete.
enum class CommandRisk : std::uint8_t {
  Plain = 0,
  Commit = 1,
  Install = 2,
  Network = 3,
  Push = 4,
  History = 5,
  Delete = 6,
};

// A simple command's program (base name, lower case) and its first argument (lower case).
struct ProgramAndVerb {
  std::string program;
  std::optional<std::string> verb;
  std::string segment;  // the whole simple command
};

// Looks past the words that run another command: "sudo", "env" and its assignments,
// "command", "nohup", "time", and the options that follow them.
std::optional<ProgramAndVerb> program_and_verb(std::span<const std::string> words) {
  std::size_t i = 0;
  bool after_runner = false;
  while (i < words.size()) {
    std::string_view word = words[i];
    bool runner =
        word == "sudo" || word == "env" || word == "command" || word == "nohup" || word == "time";
    if (runner) {
      after_runner = true;
    } else if (after_runner && (word == "-u" || word == "-g")) {
      ++i;  // sudo's user or group is the next word
    } else if (!assigned_name(word) && !(after_runner && word.starts_with('-'))) {
      break;
    }
    ++i;
  }
  if (i >= words.size()) return std::nullopt;
  ProgramAndVerb found{kestrov_kernel::ascii_lower(split_tail_utf8(words[i])), std::nullopt};
  if (i + 1 < words.size()) found.verb = kestrov_kernel::ascii_lower(words[i + 1]);
  return found;
}

// The simple commands of a line, each as words.
std::vector<ProgramAndVerb> commands_of(std::string_view command) {
  std::vector<ProgramAndVerb> commands;
  for (const auto& segment : split_command_segments(step_command_text(command))) {
    auto words = split_shell_words(segment);
    if (auto found = program_and_verb(words)) {
      found->segment = segment;
      commands.push_back(std::move(*found));
    }
  }
  return commands;
}

CommandRisk risk_of(const ProgramAndVerb& command) {
  static constexpr std::array<std::string_view, 3> DELETES{"rm", "rmdir", "unlink"};
  static constexpr std::array<std::string_view, 4> NETWORK{"ssh", "scp", "curl", "wget"};
  static constexpr std::array<std::string_view, 5> HISTORY{"reset", "merge", "switch", "rebase",
                                                           "checkout"};
  static constexpr std::array<std::string_view, 4> JS_PACKAGERS{"npm", "bun", "pnpm", "yarn"};
  static constexpr std::array<std::string_view, 4> OTHER_PACKAGERS{"pip", "pip3", "brew", "cargo"};
  std::string_view program = command.program;
  if (one_of(program, DELETES)) return CommandRisk::Delete;
  if (one_of(program, NETWORK)) return CommandRisk::Network;
  if (!command.verb) return CommandRisk::Plain;
  std::string_view verb = *command.verb;
  if (program == "git") {
    if (verb == "push") return CommandRisk::Push;
    if (verb == "commit") return CommandRisk::Commit;
    if (one_of(verb, HISTORY)) return CommandRisk::History;
  }
  if (one_of(program, JS_PACKAGERS) && (verb == "i" || verb == "add" || verb == "install")) {
    return CommandRisk::Install;
  }
  if (one_of(program, OTHER_PACKAGERS) && (verb == "add" || verb == "install")) {
    return CommandRisk::Install;
  }
  return CommandRisk::Plain;
}

bool reaches_network(const ProgramAndVerb& command) {
  static constexpr std::array<std::string_view, 10> ALWAYS{"gh",   "nc",   "ssh",  "scp",  "dig",
                                                           "curl", "wget", "http", "ping", "rsync"};
  if (one_of(command.program, ALWAYS)) return true;
  if (!command.verb) return false;
  std::string_view program = command.program;
  std::string_view verb = *command.verb;
  static constexpr std::array<std::string_view, 5> GIT{"ls-remote", "fetch", "clone", "push",
                                                       "pull"};
  static constexpr std::array<std::string_view, 4> JS_PACKAGERS{"npm", "bun", "pnpm", "yarn"};
  static constexpr std::array<std::string_view, 6> JS_VERBS{"i",       "add",     "update",
                                                            "install", "publish", "upgrade"};
  static constexpr std::array<std::string_view, 4> CARGO_VERBS{"add", "update", "install",
                                                               "publish"};
  if (program == "git") return one_of(verb, GIT);
  if (one_of(program, JS_PACKAGERS)) return one_of(verb, JS_VERBS);
  if (program == "pip" || program == "pip3" || program == "brew") {
    return verb == "install" || verb == "upgrade";
  }
  if (program == "cargo") return one_of(verb, CARGO_VERBS);
  if (program == "docker") return verb == "login" || verb == "pull" || verb == "push";
  return false;
}

std::string command_title_for(std::string_view command) {
  CommandRisk risk = CommandRisk::Plain;
  std::string_view push;  // the first push of the line, whose branch the title names
  auto commands = commands_of(command);
  for (const auto& each : commands) {
    CommandRisk next = risk_of(each);
    if (next == CommandRisk::Push && push.empty()) push = each.segment;
    risk = std::max(risk, next);
  }
  switch (risk) {
    case CommandRisk::Delete:
      return std::string(
          tr("Cho xoá tệp hoặc thư mục này?", "Allow deleting these files or folders?"));
    case CommandRisk::History:
      return std::string(
          tr("Cho đổi nhánh hoặc lịch sử Git?", "Allow modifying Git branch or history?"));
    case CommandRisk::Push:
      return push_approval_title(git_push_branch(push));
    case CommandRisk::Network:
      return std::string(tr("Cho gửi yêu cầu mạng này?", "Allow this network request?"));
    case CommandRisk::Install:
      return std::string(tr("Cho cài thêm gói phần mềm?", "Allow installing packages?"));
    case CommandRisk::Commit:
      return std::string(tr("Cho commit thay đổi vào Git?", "Allow committing changes to Git?"));
    case CommandRisk::Plain:
      break;
  }
  return std::string(tr("Cho chạy lệnh này?", "Allow running this command?"));
}

std::optional<std::string> tool_display_name(const ApprovalPayload::Elicitation& request) {
  if (request.tool_name) {
    if (request.server_name.empty()) return request.tool_name;
    return fmt::format("{} · {}", request.server_name, *request.tool_name);
  }
  if (request.server_name.empty()) return std::nullopt;
  return request.server_name;
}

}  // namespace

std::string approval_title(const ApprovalPayload& payload) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const ApprovalPayload::Command& command) {
            if (command.write_stdin) {
              return std::string(tr("Lệnh đang chờ nhập dữ liệu — cho phép tiếp tục?",
                                    "Command needs input — allow continuing?"));
            }
            if (!command.command) {
              return std::string(tr("Cho chạy lệnh này?", "Allow running this command?"));
            }
            return command_title_for(*command.command);
          },
          [](const ApprovalPayload::FileChange&) {
            return std::string(tr("Cho sửa các tệp này?", "Allow editing these files?"));
          },
          [](const ApprovalPayload::Elicitation& request) {
            return tool_approval_title(tool_display_name(request));
          },
          [](const ApprovalPayload::Questions&) {
            return std::string(tr("Cho chạy lệnh này?", "Allow running this command?"));
          },
          [](const ApprovalPayload::Permissions& access) {
            return std::string(access.network
                                   ? tr("Cho phép truy cập mạng?", "Allow network access?")
                                   : tr("Cho phép truy cập thư mục?", "Allow folder access?"));
          },
      },
      payload.value);
}

std::string tool_approval_title(const std::optional<std::string>& tool) {
  if (!tool) {
    return std::string(tr("Cho dùng công cụ ngoài này?", "Allow using this external tool?"));
  }
  return kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed)
             ? fmt::format("Allow using tool {}?", *tool)
             : fmt::format("Cho dùng công cụ {}?", *tool);
}

std::string push_approval_title(const std::optional<std::string>& branch) {
  if (!branch) {
    return std::string(tr("Cho đẩy thay đổi lên kho từ xa?", "Allow pushing changes to remote?"));
  }
  return kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed)
             ? fmt::format("Allow pushing branch {}?", *branch)
             : fmt::format("Cho đẩy nhánh {} lên GitHub?", *branch);
}

bool command_uses_network(std::string_view line) {
  return std::ranges::any_of(commands_of(line), reaches_network);
}

}  // namespace kestrov_ide::workspace::steps

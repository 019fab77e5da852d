#include "app/workspace/memory/memory_export.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <system_error>
#include <tuple>
#include <utility>
#include <variant>

#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::memory {

namespace {

using kestrov_ide_engine::timeline::TimelineItem;

// Long commands are cut so that one line stays readable; only the newest are listed.
constexpr std::size_t COMMAND_CUT_ABOVE = 140;
constexpr std::size_t COMMAND_KEPT = 137;
constexpr std::size_t COMMANDS_LISTED = 30;
constexpr std::size_t SLUG_LIMIT = 36;

std::string trimmed(std::string_view text) {
  return std::string(kestrov_kernel::trim_unicode(text));
}

bool present(const std::optional<std::string>& text) {
  return text && !text->empty();
}

std::string utc_stamp(std::chrono::system_clock::time_point now, std::string_view form) {
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::minutes>(now - day)};
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  const unsigned dom = static_cast<unsigned>(date.day());
  const auto hour = time.hours().count();
  const auto minute = time.minutes().count();
  return form == "file"
             ? fmt::format("{:04}{:02}{:02}-{:02}{:02}", year, month, dom, hour, minute)
             : fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", year, month, dom, hour, minute);
}

void write_header(std::string& out, const MemoryExportInfo& info,
                  std::chrono::system_clock::time_point now) {
  const std::string title = trimmed(info.title);
  out += fmt::format("# Session Memory: {}\n\n", title.empty() ? "KESTROV Session" : title);
  out +=
      "> **Handoff Instruction for AI Agents / IDEs:** Read this memory file to restore the full "
      "context, objective, progress, modified files, commands, and conversation history from the "
      "previous KESTROV session, then continue seamlessly from where it left off.\n\n";
  out += "## Session Metadata\n\n";
  out += "- **Source**: KESTROV Ruderuz\n";
  out += fmt::format("- **Exported At**: `{} UTC`\n", utc_stamp(now, "text"));
  if (!info.session_id.empty()) out += fmt::format("- **Session ID**: `{}`\n", info.session_id);
  if (present(info.workspace_folder))
    out += fmt::format("- **Workspace**: `{}`\n", *info.workspace_folder);
  if (present(info.model)) {
    std::string details;
    if (present(info.effort)) details = fmt::format("Reasoning: {}", *info.effort);
    if (!info.mode.empty())
      details += fmt::format("{}Mode: {}", details.empty() ? "" : ", ", info.mode);
    out += details.empty() ? fmt::format("- **Model**: `{}`\n", *info.model)
                           : fmt::format("- **Model**: `{}` ({})\n", *info.model, details);
  }
  if (info.goal && !trimmed(*info.goal).empty())
    out += fmt::format("- **Active Goal**: {}\n", trimmed(*info.goal));
  out += "\n";
}

// Runs of white space become one space; an over-long command is cut.
std::string command_line(std::string_view command) {
  std::string line;
  bool in_space = false;
  for (std::size_t pos = 0; pos < command.size();) {
    const std::size_t at = pos;
    if (kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(command, pos))) {
      in_space = true;
      continue;
    }
    if (in_space && !line.empty()) line += ' ';
    in_space = false;
    line.append(command.substr(at, pos - at));
  }
  if (kestrov_kernel::count_chars(line) > COMMAND_CUT_ABOVE)
    line = std::string(kestrov_kernel::first_chars(line, COMMAND_KEPT)) + "...";
  return line;
}

struct FileSums {
  std::string_view word;
  std::uint32_t added = 0;
  std::uint32_t removed = 0;
};

std::uint32_t saturating_add(std::uint32_t a, std::uint32_t b) {
  return b > std::numeric_limits<std::uint32_t>::max() - a
             ? std::numeric_limits<std::uint32_t>::max()
             : a + b;
}

std::string_view change_word(const kestrov_ide_engine::protocol::PatchChangeKind& kind) {
  using Kind = kestrov_ide_engine::protocol::PatchChangeKind;
  return std::visit(kestrov_kernel::overloaded{
                        [](const Kind::Add&) { return std::string_view("added"); },
                        [](const Kind::Delete&) { return std::string_view("deleted"); },
                        [](const Kind::Update&) { return std::string_view("modified"); },
                        [](const Kind::Unknown&) { return std::string_view("modified"); },
                    },
                    kind.value);
}

std::string_view step_box(std::uint8_t status) {
  switch (status) {
    case kestrov_ide_engine::timeline::STEP_IN_PROGRESS:
      return "[-]";
    case kestrov_ide_engine::timeline::STEP_COMPLETED:
      return "[x]";
    default:
      return "[ ]";
  }
}

void write_body(std::string& out, const std::vector<TimelineItem>& items) {
  std::optional<std::string> plan_text;
  const TimelineItem::StepList* steps = nullptr;
  std::map<std::string, FileSums> files;
  std::vector<std::pair<std::string, std::optional<std::int32_t>>> commands;
  for (const TimelineItem& item : items) {
    if (const auto* plan = item.get_if<TimelineItem::Plan>()) {
      if (auto text = trimmed(plan->text); !text.empty()) plan_text = std::move(text);
    } else if (const auto* list = item.get_if<TimelineItem::StepList>()) {
      if (!list->steps.empty()) steps = list;
    } else if (const auto* changed = item.get_if<TimelineItem::Files>()) {
      for (const auto& change : changed->changes) {
        FileSums& sums = files[change.path];
        sums.word = change_word(change.kind);
        sums.added = saturating_add(sums.added, change.added);
        sums.removed = saturating_add(sums.removed, change.removed);
      }
    } else if (const auto* command = item.get_if<TimelineItem::Command>()) {
      if (!trimmed(command->command).empty())
        commands.emplace_back(command_line(command->command), command->exit_code);
    }
  }

  if (plan_text || steps) {
    out += "## Plan & Progress\n\n";
    if (steps) {
      if (steps->explanation && !trimmed(*steps->explanation).empty())
        out += fmt::format("{}\n\n", trimmed(*steps->explanation));
      for (const auto& step : steps->steps)
        out += fmt::format("- {} {}\n", step_box(step.status), trimmed(step.step));
      out += "\n";
    }
    if (plan_text) out += fmt::format("{}\n\n", *plan_text);
  }
  if (!files.empty()) {
    out += "## Files Modified\n\n";
    for (const auto& [path, sums] : files)
      out += fmt::format("- `{}` ({}, +{} -{})\n", path, sums.word, sums.added, sums.removed);
    out += "\n";
  }
  if (!commands.empty()) {
    out += "## Key Commands Executed\n\n";
    const std::size_t first =
        commands.size() > COMMANDS_LISTED ? commands.size() - COMMANDS_LISTED : 0;
    for (std::size_t i = first; i < commands.size(); ++i) {
      const auto& [line, exit_code] = commands[i];
      out += exit_code ? fmt::format("- `{}` (exit {})\n", line, *exit_code)
                       : fmt::format("- `{}`\n", line);
    }
    out += "\n";
  }

  out += "## Conversation History\n\n";
  bool any_message = false;
  for (const TimelineItem& item : items) {
    if (const auto* user = item.get_if<TimelineItem::User>()) {
      const std::string text = trimmed(user->text);
      if (text.empty() && user->attachments.empty()) continue;
      any_message = true;
      out += "### User\n\n";
      if (!text.empty()) out += fmt::format("{}\n\n", text);
      if (!user->attachments.empty()) {
        std::string names;
        for (const std::string& attachment : user->attachments) {
          if (!names.empty()) names += ", ";
          const std::string name = std::filesystem::path(attachment).filename().string();
          names += name.empty() ? attachment : name;
        }
        out += fmt::format("_Attachments: {}_\n\n", names);
      }
    } else if (const auto* agent = item.get_if<TimelineItem::Agent>()) {
      const std::string text = trimmed(agent->text);
      if (text.empty()) continue;
      any_message = true;
      out += fmt::format("### Assistant\n\n{}\n\n", text);
    }
  }
  if (!any_message) out += "_(No messages recorded in this session yet.)_\n";
}

// Lower-case ASCII letters and digits of the title; every other run is one "-".
std::string title_slug(std::string_view title) {
  std::string slug;
  bool gap = false;
  for (const char c : title) {
    if (slug.size() >= SLUG_LIMIT) break;
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!kept) {
      gap = true;
      continue;
    }
    if (gap && !slug.empty()) slug += '-';
    gap = false;
    slug += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  // A dash may have taken the last place.
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug.empty() ? "session" : slug;
}

std::string_view strip_quotes(std::string_view text, char quote) {
  while (!text.empty() && text.front() == quote) text.remove_prefix(1);
  while (!text.empty() && text.back() == quote) text.remove_suffix(1);
  return text;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to);
}

std::optional<std::filesystem::path> existing_folder(const char* value) {
  if (!value || !*value) return std::nullopt;
  std::error_code error;
  std::filesystem::path folder(value);
  if (std::filesystem::is_directory(folder, error)) return folder;
  return std::nullopt;
}

std::filesystem::path export_folder(const std::optional<std::filesystem::path>& asked) {
  std::error_code error;
  if (asked && std::filesystem::is_directory(*asked, error)) return *asked;
  if (auto downloads = existing_folder(std::getenv("XDG_DOWNLOAD_DIR"))) return *downloads;
  if (auto home = existing_folder(std::getenv("HOME"))) {
    if (std::filesystem::is_directory(*home / "Downloads", error)) return *home / "Downloads";
    return *home;
  }
  return std::filesystem::current_path(error);
}

}  // namespace

std::string export_session_memory(const MemoryExportInfo& info,
                                  const std::vector<TimelineItem>& items,
                                  std::chrono::system_clock::time_point now) {
  std::string out;
  write_header(out, info, now);
  write_body(out, items);
  return out;
}

std::string memory_file_name(std::string_view title, std::string_view argument,
                             std::chrono::system_clock::time_point now) {
  std::string name(strip_quotes(strip_quotes(kestrov_kernel::trim_unicode(argument), '"'), '\''));
  // The name stays inside the folder it is written to.
  replace_all(name, "..", "");
  std::replace(name.begin(), name.end(), '\\', '/');
  name.erase(0, name.find_first_not_of('/'));
  if (name.empty() || name.find_first_not_of('/') == std::string::npos)
    return fmt::format("MEMORY_{}_{}.md", title_slug(title), utc_stamp(now, "file"));
  if (name.find('/') == std::string::npos &&
      kestrov_kernel::ascii_lower(name.substr(0, 6)) != "memory")
    name = "MEMORY_" + name;
  if (!kestrov_kernel::ascii_lower(name).ends_with(".md")) name += ".md";
  return name;
}

kestrov_kernel::Result<std::filesystem::path, SaveError> write_to_downloads(
    const std::optional<std::filesystem::path>& folder, std::string_view file_name,
    std::string_view content) {
  const std::filesystem::path path = export_folder(folder) / std::string(file_name);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return std::unexpected(SaveError{.code = error, .text = error.message()});
  if (auto saved = save_file_atomically(path, content); !saved)
    return std::unexpected(std::move(saved.error()));
  return path;
}

}  // namespace kestrov_ide::workspace::memory

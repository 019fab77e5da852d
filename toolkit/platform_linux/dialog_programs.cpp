#include "toolkit/platform_linux/dialog_programs.h"

#include <filesystem>

#include "kernel/text.h"

namespace toolkit::platform_linux {

namespace {

std::string joined_patterns(const FileFilter& filter) {
  std::string text;
  for (const auto& pattern : filter.patterns) {
    if (!text.empty()) text += ' ';
    text += pattern;
  }
  return text;
}

// The start folder with a trailing slash (so the programs show it, not select it),
// followed by the suggested name of a save dialog.
std::string start_location(const FileDialogRequest& request) {
  std::string location;
  if (request.start_folder) {
    location = request.start_folder->string();
    if (location.empty() || location.back() != '/') location += '/';
  }
  if (request.save) location += request.suggested_name;
  return location;
}

std::vector<std::string> zenity_arguments(const std::string& program,
                                          const FileDialogRequest& request) {
  std::vector<std::string> args = {program, "--file-selection"};
  if (!request.title.empty()) args.push_back("--title=" + request.title);
  if (request.save) {
    args.push_back("--save");
    args.push_back("--confirm-overwrite");
  } else {
    if (request.directory) args.push_back("--directory");
    if (request.multiple) {
      args.push_back("--multiple");
      args.push_back("--separator=\n");
    }
  }
  if (auto location = start_location(request); !location.empty()) {
    args.push_back("--filename=" + location);
  }
  for (const auto& filter : request.filters) {
    args.push_back("--file-filter=" + filter.name + " | " + joined_patterns(filter));
  }
  return args;
}

std::vector<std::string> kdialog_arguments(const std::string& program,
                                           const FileDialogRequest& request) {
  std::vector<std::string> args = {program};
  if (!request.title.empty()) {
    args.push_back("--title");
    args.push_back(request.title);
  }
  std::string location = start_location(request);
  if (location.empty()) location = ".";
  if (request.save) {
    args.push_back("--getsavefilename");
  } else if (request.directory) {
    args.push_back("--getexistingdirectory");
  } else {
    args.push_back("--getopenfilename");
  }
  args.push_back(location);
  if (!request.directory && !request.filters.empty()) {
    std::string filters;
    for (const auto& filter : request.filters) {
      if (!filters.empty()) filters += '\n';
      filters += joined_patterns(filter) + "|" + filter.name;
    }
    args.push_back(filters);
  }
  if (!request.save && !request.directory && request.multiple) {
    args.push_back("--multiple");
    args.push_back("--separate-output");
  }
  return args;
}

}  // namespace

std::optional<DialogProgram> dialog_program_kind(std::string_view program) {
  auto name = std::filesystem::path(program).filename();
  if (name == "zenity") return DialogProgram::Zenity;
  if (name == "kdialog") return DialogProgram::Kdialog;
  return std::nullopt;
}

std::vector<std::string> dialog_program_arguments(DialogProgram kind, const std::string& program,
                                                  const FileDialogRequest& request) {
  return kind == DialogProgram::Zenity ? zenity_arguments(program, request)
                                       : kdialog_arguments(program, request);
}

PathsResult dialog_program_result(std::string_view program, int exit_status,
                                  std::string_view output, std::string_view errors) {
  if (exit_status == 1) return std::nullopt;
  if (exit_status != 0) {
    std::string text = std::string(program) + " ended with status " + std::to_string(exit_status);
    auto trimmed = kestrov_kernel::trim_unicode(errors);
    if (!trimmed.empty()) text += ": " + std::string(trimmed);
    return std::unexpected(DesktopError{text});
  }
  std::vector<std::filesystem::path> paths;
  kestrov_kernel::for_each_line(output, [&](std::string_view line) {
    if (!line.empty()) paths.emplace_back(std::string(line));
  });
  if (paths.empty()) return std::nullopt;
  return paths;
}

}  // namespace toolkit::platform_linux

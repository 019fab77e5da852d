#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/platform_linux/file_dialog.h"

namespace toolkit::platform_linux {

// The stand-alone dialog programs used when no file-chooser portal runs.
enum class DialogProgram { Zenity, Kdialog };

// Which program `program` (a name or a path) is, by its file name.
std::optional<DialogProgram> dialog_program_kind(std::string_view program);

// The argument vector (the program first) that shows `request`; every value is one
// argument of its own, never text for a shell.
std::vector<std::string> dialog_program_arguments(DialogProgram kind, const std::string& program,
                                                  const FileDialogRequest& request);

// The result from the program's exit status and output: one path a line on status 0,
// none on status 1 (cancelled), an error otherwise.
PathsResult dialog_program_result(std::string_view program, int exit_status,
                                  std::string_view output, std::string_view errors);

}  // namespace toolkit::platform_linux

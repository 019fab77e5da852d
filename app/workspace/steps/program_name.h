#pragma once

#include <string>
#include <string_view>

namespace kestrov_ide::workspace::steps {

// The canonical program name of a command's program word: its base name in ASCII lower
// case, a Windows executable extension (".exe", ".cmd", ".bat", ".com", ".ps1") cut off,
// and PowerShell cmdlets, their aliases and cmd built-ins mapped onto the POSIX program
// that does the same ("Get-Content", "gc" and "type" give "cat"; "findstr.EXE" gives
// "grep"). Lists that sort commands by program then need only POSIX names.
std::string classify_shell_command(std::string_view word);

}  // namespace kestrov_ide::workspace::steps

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The title of a running command, and the branch a git push sends.
namespace kestrov_ide::workspace::steps {

// The command's one-line text cut to 72 characters, or for a git push a sentence naming the
// branch, in the UI language.
std::string command_title(std::string_view command);

// The branch that "git push" in the line sends: the refspec's destination, or a lone operand
// that is not "origin" or "upstream"; none otherwise.
std::optional<std::string> git_push_branch(std::string_view command);

// "Push branch {} to remote", or "Push changes to remote" without a branch.
std::string push_branch_title(const std::optional<std::string>& branch);

}  // namespace kestrov_ide::workspace::steps

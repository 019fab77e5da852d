#pragma once

#include <string>
#include <string_view>
#include <vector>

// Shell-like word splitting of command lines, without running a shell.
namespace kestrov_ide::workspace::steps {

enum class EmptyWords : bool {
  Drop,  // "a '' b" gives two words: what the step cards and titles read
  Keep,  // "a '' b" gives three: an empty argument matters when classifying a run
};

// The words of `text` as a POSIX shell splits them, without expansions: Unicode white space
// separates words outside quotes; single and double quotes group and are dropped; a
// backslash outside quotes and inside double quotes takes the next character literally; an
// unclosed quote runs to the end.
std::vector<std::string> split_shell_words(std::string_view text,
                                           EmptyWords empty = EmptyWords::Drop);

// The last component of a path written with "/" or "\": trimmed, trailing separators
// removed ("app\\" gives "app"); empty for an empty path or one made only of separators.
std::string split_tail_utf8(std::string_view path);

}  // namespace kestrov_ide::workspace::steps

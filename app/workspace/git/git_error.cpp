#include "app/workspace/git/git_error.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::git {

using kestrov_kernel::tr;

std::string GitError::display_text() const {
  switch (kind) {
    case Kind::NotInstalled:
      return std::string(tr("chưa cài git", "git is not installed"));
    case Kind::Failed:
      return message;
  }
  return message;
}

std::string git_failure_notice(const GitError& error) {
  return fmt::format(fmt::runtime(tr("Git báo lỗi: {}", "Git failed: {}")), error.display_text());
}

}  // namespace kestrov_ide::workspace::git

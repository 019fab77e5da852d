#pragma once

#include <string>

// Why a git operation gave no result.
namespace kestrov_ide::workspace::git {

struct GitError {
  enum class Kind { NotInstalled, Failed };

  Kind kind = Kind::Failed;
  // Failed: git's own words (its standard error, trimmed), or why it could not start.
  std::string message;

  static GitError not_installed() { return {Kind::NotInstalled, {}}; }
  static GitError failed(std::string message) { return {Kind::Failed, std::move(message)}; }

  // What the user reads: that git is missing, or git's message unchanged.
  std::string display_text() const;

  bool operator==(const GitError&) const = default;
};

// The window's notice for a git operation that failed: "Git failed: {}".
std::string git_failure_notice(const GitError& error);

}  // namespace kestrov_ide::workspace::git

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/workspace/git/git_status.h"
#include "toolkit/color.h"
#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"

// The row of one changed file on the Git tab, in its staged or its unstaged list.
namespace kestrov_ide::workspace::builders {

// What the last "/" splits a repository path into: "src/app/main.rs" is "main.rs" in
// "src/app"; a path without "/" has an empty folder.
struct PathParts {
  std::string_view name;
  std::string_view folder;
};
PathParts split_repo_path(std::string_view path);

// The letter a row shows. A staged row shows the index letter ("M" when git gave none); an
// unstaged one "!" for a conflict, "U" for an untracked file, else the working-tree
// letter, the index letter or "M".
char git_row_letter(const git::GitStatusEntry& entry, bool staged);
// Deletions and conflicts in the danger colour, new files in the success colour, any other
// change in the warning colour.
toolkit::Hsla git_letter_color(char letter, const toolkit::App& app);

// The element id of a row's button: "git-stage-{path}" or "git-unstage-{path}".
std::string git_stage_button_id(std::string_view path, bool staged);

// What a row's clicks ask of the Git tab.
struct GitRowActions {
  // The row: show the file's diff, staged or not.
  std::function<void(git::GitStatusEntry entry, bool staged, toolkit::Window&, toolkit::App&)>
      open_diff;
  // The button: stage (true) or unstage (false) the path.
  std::function<void(std::string path, bool stage, toolkit::Window&, toolkit::App&)> set_staged;
};

// The letter, the file name, its folder (cut with "…" when long) and a Stage or Unstage
// button. Clicking the row opens the diff; clicking the button only stages or unstages.
toolkit::Div& git_file_row(const toolkit::App& app, toolkit::ElementId id,
                           const git::GitStatusEntry& entry, bool staged, GitRowActions actions);

}  // namespace kestrov_ide::workspace::builders

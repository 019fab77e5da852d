#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/workspace/composer/popup_look.h"
#include "app/workspace/desk/mentions/mention_candidates.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The @-mention popup above the composer card: rows grouped by kind, the row saying the
// file search runs, and the footer of keys.
namespace kestrov_ide::workspace::composer {

struct MentionPopupView {
  std::vector<desk::MentionCandidate> rows;
  // The highlighted row; none without rows.
  std::optional<std::size_t> selected;
  // The file search for the query has not answered yet.
  bool searching = false;
};

// The icon of a mentioned file or folder: a folder, source or config code, or a plain file.
std::string_view file_mention_icon(const desk::FileCandidate& file);

// The folder part of a relative path: up to its last "/", empty without one (or with only
// a leading one).
std::string mention_path_detail(std::string_view relative_path);

// "composer-mention-popup": a heading before each kind, ("mention-row", n) rows, the search
// row while it is due, and the footer.
toolkit::Div& mention_popup(const MentionPopupView& view, const PopupRowHandlers& handlers,
                            const toolkit::App& app);

}  // namespace kestrov_ide::workspace::composer

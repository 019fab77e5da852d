// The @-mention popup: its rows, the keys and the pointer that move through them, pick one
// or close the popup.
#include <utility>

#include "app/workspace/composer/mention_popup_view.h"
#include "app/workspace/desk/mentions/mention_pick.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

std::vector<desk::MentionCandidate> Workspace::mention_candidates(const Cx& cx) const {
  return mentions_.candidates(composer_text(cx), mentions_from_local_core());
}

bool Workspace::move_mention_selection(int step, Cx& cx) {
  if (!mentions_.move_selection(step, mention_candidates(cx).size())) return false;
  cx.notify();
  return true;
}

bool Workspace::accept_mention_selection(toolkit::Window& window, Cx& cx) {
  const std::vector<desk::MentionCandidate> rows = mention_candidates(cx);
  const std::optional<std::size_t> row = mentions_.selected_row(rows.size());
  if (!row) return false;
  pick_mention(rows[*row], window, cx);
  return true;
}

bool Workspace::dismiss_mention_popup(Cx& cx) {
  if (!mentions_.dismiss(composer_text(cx), mention_candidates(cx).size())) return false;
  cx.notify();
  return true;
}

void Workspace::pick_mention(const desk::MentionCandidate& row, toolkit::Window& window, Cx& cx) {
  desk::MentionPick pick = desk::pick_mention(row, composer_text(cx), attachments_);
  if (pick.composer_text) {
    set_composer_text(*pick.composer_text, window, cx);
    mentions_.close_query();
  }
  if (pick.attachment) attachments_.push_back(std::move(*pick.attachment));
  cx.notify();
}

void Workspace::select_mention_row(std::size_t row, Cx& cx) {
  if (mentions_.select_row(row)) cx.notify();
}

toolkit::AnyElement Workspace::render_mention_popup(const ChatAreaValues&, toolkit::Window&,
                                                    Cx& cx) {
  const std::optional<std::string>& query = mentions_.query();
  if (!query) return {};
  composer::MentionPopupView view{.rows = mention_candidates(cx)};
  if (view.rows.empty() && query->empty()) return {};
  view.selected = mentions_.selected_row(view.rows.size());
  view.searching = mentions_.searching() && !query->empty() && mentions_.files_query() != *query;

  composer::PopupRowHandlers handlers{
      .hover =
          [self = cx.weak_entity()](std::size_t row, toolkit::Window&, toolkit::App& app) {
            (void)self.update(app, [&](Workspace& ws, Cx& cx) { ws.select_mention_row(row, cx); });
          },
      .press =
          [self = cx.weak_entity(), rows = view.rows](std::size_t row, toolkit::Window& window,
                                                      toolkit::App& app) {
            if (row >= rows.size()) return;
            (void)self.update(
                app, [&](Workspace& ws, Cx& cx) { ws.pick_mention(rows[row], window, cx); });
          },
  };
  return composer::mention_popup(view, handlers, cx.app());
}

}  // namespace kestrov_ide::workspace

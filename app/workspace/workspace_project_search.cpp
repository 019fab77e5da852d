#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "app/search/search_project.h"
#include "app/workspace/builders/project_search_job.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

// The workbench's project search: one search at a time, the newest one's outcome shown.
namespace kestrov_ide::workspace {

void Workspace::run_project_search(toolkit::Window&, Cx& cx) {
  if (!current_folder_) return;
  // The running search's outcome is no longer wanted; its job stops at the next file.
  search_cancel_->store(true);
  search_cancel_ = std::make_shared<std::atomic<bool>>(false);
  std::string text = project_search_input_.read(cx).text();
  if (text.empty()) {
    search_results_.reset();
    searching_ = false;
    project_search_task_ = {};
    cx.notify();
    return;
  }
  searching_ = true;
  cx.notify();
  search::SearchQuery query{std::move(text), search_match_case_, search_regex_};
  project_search_task_ =
      cx.spawn([folder = current_folder_->string(), query = std::move(query),
                cancel = search_cancel_](toolkit::WeakEntity<Workspace> self,
                                         toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
        auto job = acx.background_spawn([folder, query, cancel] {
          return builders::project_search_job(folder, query, cancel);
        });
        auto outcome = co_await job.join();
        // A newer search owns the results now.
        if (!outcome || cancel->load()) co_return;
        ProjectSearchOutcome result =
            *outcome ? ProjectSearchOutcome(
                           std::make_shared<const search::SearchResult>(std::move(**outcome)))
                     : ProjectSearchOutcome(std::move(outcome->error().text));
        (void)self.update(
            acx, [&](Workspace& ws, Cx& cx) { ws.on_project_search_done(std::move(result), cx); });
      });
}

void Workspace::toggle_search_match_case(toolkit::Window& window, Cx& cx) {
  search_match_case_ = !search_match_case_;
  run_project_search(window, cx);
}

void Workspace::toggle_search_regex(toolkit::Window& window, Cx& cx) {
  search_regex_ = !search_regex_;
  run_project_search(window, cx);
}

void Workspace::on_project_search_done(ProjectSearchOutcome outcome, Cx& cx) {
  searching_ = false;
  search_results_ = std::move(outcome);
  cx.notify();
}

}  // namespace kestrov_ide::workspace

// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates and frees with its own matching operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The mention state follows the composer text once a frame, and the loads it asks for run
// here: the core's file search, the listing of the project folder and the core's skills.
#include <filesystem>
#include <utility>

#include "app/workspace/desk/mentions/mention_folder.h"
#include "app/workspace/desk/mentions/mention_search.h"
#include "app/workspace/workspace.h"
#include "engine/core/core_client.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace {

using Cx = Workspace::Cx;

kestrov_kernel::Task<void> spawn_file_search(Workspace::CoreHandle core,
                                             desk::MentionLoads::FileSearch search, Cx& cx) {
  return cx.spawn([core = std::move(core), search = std::move(search)](
                      toolkit::WeakEntity<Workspace> self,
                      toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
    const std::uint64_t generation = search.generation;
    std::string query = search.query;
    auto still_current = [self, acx, generation] {
      auto current =
          self.update(acx, [&](Workspace& ws, Cx&) { return ws.mentions_.is_current(generation); });
      return current.value_or(false);
    };
    auto hits = co_await desk::search_mention_files(acx, core, std::move(search), still_current);
    if (!hits) co_return;
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      if (ws.mentions_.apply_file_hits(generation, std::move(query), std::move(*hits))) cx.notify();
    });
  });
}

kestrov_kernel::Task<void> spawn_folder_listing(desk::MentionLoads::FolderListing listing, Cx& cx) {
  return cx.spawn(
      [listing = std::move(listing)](toolkit::WeakEntity<Workspace> self,
                                     toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
        // The listing asks git and reads the disk: off the UI thread.
        auto job = acx.background_spawn([root = std::filesystem::path(listing.root)] {
          return desk::list_mention_folder(root);
        });
        auto entries = co_await job.join();
        if (!entries) co_return;
        (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
          if (ws.mentions_.apply_folder_listing(listing.generation, std::move(*entries)))
            cx.notify();
        });
      });
}

kestrov_kernel::Task<void> spawn_skills_load(Workspace::CoreHandle core, std::string root, Cx& cx) {
  return cx.spawn([core = std::move(core), root = std::move(root)](
                      toolkit::WeakEntity<Workspace> self,
                      toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    std::vector<std::string> cwds;
    cwds.push_back(root);
    auto skills = co_await core->list_skills(std::move(cwds));
    // A failed load keeps the skills listed before.
    if (!skills) co_return;
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      ws.mentions_.apply_skills(std::move(*skills));
      cx.notify();
    });
  });
}

}  // namespace

bool Workspace::mentions_from_local_core() const {
  return engine_kind_ == kestrov_ide_engine::api::EngineKind::Core && !remote_link_up_;
}

void Workspace::sync_desk_inputs(toolkit::Window&, Cx& cx) {
  const bool core_running =
      core_ && core_status_ &&
      core_status_->get_if<kestrov_ide_engine::api::CoreStatus::Running>() != nullptr;
  desk::MentionLoads loads = mentions_.update({.composer_text = composer_text(cx),
                                               .root = current_folder_text(),
                                               .core_active = mentions_from_local_core(),
                                               .core_signed_in = core_running});
  // A new task replaces the one before, whose answer would be stale anyway.
  if (loads.skills_root) mention_skills_task_ = spawn_skills_load(core_, *loads.skills_root, cx);
  if (loads.search) {
    if (core_) {
      mention_search_task_ = spawn_file_search(core_, *loads.search, cx);
    } else {
      // Without a core no search can answer: the query has no files.
      (void)mentions_.apply_file_hits(loads.search->generation, loads.search->query, {});
    }
  }
  if (loads.listing) mention_listing_task_ = spawn_folder_listing(*loads.listing, cx);
}

}  // namespace kestrov_ide::workspace

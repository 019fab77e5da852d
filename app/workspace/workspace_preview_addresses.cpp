#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/workspace/builders/preview_addresses.h"
#include "app/workspace/builders/preview_url.h"
#include "app/workspace/desktop_open.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

// The addresses the docked preview offers, and opening one.
namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;
using kestrov_ide_engine::timeline::TimelineItem;

constexpr std::size_t PREVIEW_CANDIDATES = 6;
// The canvas asks on every frame; the command output is read again at most this often.
constexpr auto CANDIDATES_KEPT = 1500ms;

// Changes whenever the session gains an entry or a command prints more.
std::size_t timeline_revision(const SessionState* session) {
  if (!session) return 0;
  std::size_t output = 0;
  for (const auto& entry : session->timeline.entries())
    if (const auto* item = entry.body.get_if<TimelineItem>())
      if (const auto* command = item->get_if<TimelineItem::Command>())
        output += command->output.size();
  return session->timeline.entries().size() * 1'000'003 + output;
}

}  // namespace

std::vector<std::string> Workspace::preview_candidates(Cx& cx) {
  const SessionState* session = current_session_ ? session_state(*current_session_) : nullptr;
  const std::size_t revision = timeline_revision(session);
  const toolkit::Instant now = cx.app().now();
  if (preview_candidate_cache_ && preview_candidate_cache_->session == current_session_ &&
      preview_candidate_cache_->revision == revision &&
      now - preview_candidate_cache_->built < CANDIDATES_KEPT)
    return preview_candidate_cache_->addresses;

  std::vector<std::string> addresses;
  if (session) {
    const auto& entries = session->timeline.entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
      if (const auto* item = entry->body.get_if<TimelineItem>())
        if (const auto* command = item->get_if<TimelineItem::Command>())
          builders::merge_found_addresses(addresses, command->output);
  }
  if (current_folder_) {
    std::error_code error;
    const std::filesystem::path index = *current_folder_ / "index.html";
    if (std::filesystem::is_regular_file(index, error))
      builders::merge_addresses(addresses, {"file://" + index.string()});
  }
  if (addresses.size() > PREVIEW_CANDIDATES) addresses.resize(PREVIEW_CANDIDATES);
  preview_candidate_cache_ = PreviewCandidateCache{addresses, current_session_, revision, now};
  return addresses;
}

void Workspace::open_preview_address(std::optional<std::string> address, toolkit::Window&, Cx& cx) {
  if (!address) address = builders::normalize_preview_url(preview_address_input_.read(cx).text());
  if (!address) return;
  // The field shows what opened, not what was typed.
  preview_address_input_.update(
      cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
        input.set_text(*address, icx);
      });
  open_checked_address(std::move(*address), cx);
}

}  // namespace kestrov_ide::workspace

// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates and frees with its own matching operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "app/workspace/desk/mentions/mention_search.h"

#include "engine/core/core_client.h"
#include "kernel/log.h"

namespace kestrov_ide::workspace::desk {

namespace {

constexpr std::string_view LOG = "mentions";

// Outside the coroutine: g++ 12 cannot keep the format string in a coroutine frame.
void log_search_failure(const kestrov_ide_engine::api::EngineError& error) {
  kestrov_kernel::log::info(LOG, "the file search failed: {}", error.text());
}

}  // namespace

boost::asio::awaitable<std::optional<std::vector<FileCandidate>>> search_mention_files(
    toolkit::AsyncApp cx, std::shared_ptr<kestrov_ide_engine::core::CoreClient> core,
    MentionLoads::FileSearch search, std::function<bool()> still_current) {
  co_await cx.timer(MENTION_SEARCH_QUIET);
  if (!still_current()) co_return std::nullopt;
  std::vector<std::string> roots;
  roots.push_back(std::move(search.root));
  auto found =
      co_await core->search_files(std::move(search.query), std::move(roots), MENTION_SEARCH_TOKEN);
  if (!found) {
    log_search_failure(found.error());
    co_return std::vector<FileCandidate>{};
  }
  co_return std::move(*found);
}

}  // namespace kestrov_ide::workspace::desk

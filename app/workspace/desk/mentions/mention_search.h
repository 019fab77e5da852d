#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "app/workspace/desk/mentions/mention_candidates.h"
#include "app/workspace/desk/mentions/mention_state.h"
#include "toolkit/app/app.h"

namespace kestrov_ide_engine::core {
class CoreClient;
}

namespace kestrov_ide::workspace::desk {

// Typing pauses this long before a mention query goes to the core.
inline constexpr std::chrono::milliseconds MENTION_SEARCH_QUIET{120};
// The core drops its earlier mention search when a new one comes under this token.
inline constexpr const char* MENTION_SEARCH_TOKEN = "composer-mention";

// On the UI thread: waits out the quiet time, then, unless `still_current` says a newer
// query replaced this one, asks the core for the files of `search`. None when it stopped
// without asking; an empty list when the core failed, which the popup shows as no files.
boost::asio::awaitable<std::optional<std::vector<FileCandidate>>> search_mention_files(
    toolkit::AsyncApp cx, std::shared_ptr<kestrov_ide_engine::core::CoreClient> core,
    MentionLoads::FileSearch search, std::function<bool()> still_current);

}  // namespace kestrov_ide::workspace::desk

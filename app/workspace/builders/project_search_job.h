#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "app/search/search_project.h"
#include "kernel/result.h"

namespace kestrov_ide::workspace::builders {

// One search of the project's files for `query` with its options, for the project search
// box. Blocks on the file system, so it runs on the background executor; raising
// `cancel` (a newer search started) ends it early with what it found so far.
kestrov_kernel::Result<search::SearchResult, search::SearchError> project_search_job(
    std::string folder, search::SearchQuery query, std::shared_ptr<const std::atomic<bool>> cancel);

}  // namespace kestrov_ide::workspace::builders

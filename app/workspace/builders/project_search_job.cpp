#include "app/workspace/builders/project_search_job.h"

#include <utility>

namespace kestrov_ide::workspace::builders {

kestrov_kernel::Result<search::SearchResult, search::SearchError> project_search_job(
    std::string folder, search::SearchQuery query,
    std::shared_ptr<const std::atomic<bool>> cancel) {
  static const std::atomic<bool> never{false};
  return search::search_project(folder, query, cancel ? *cancel : never);
}

}  // namespace kestrov_ide::workspace::builders

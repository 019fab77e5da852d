#include "widgets/editor/completion_source.h"

namespace widgets {

boost::asio::awaitable<std::vector<CompletionItem>> CompletionSource::resolve_completions(
    std::vector<CompletionItem> items) {
  co_return items;
}

}  // namespace widgets

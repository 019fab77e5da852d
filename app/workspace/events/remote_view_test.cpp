#include "app/workspace/events/remote_view.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::events {
namespace {

TEST(RemoteViewFor, KnowsTheLinksFourWordsAndNothingElse) {
  struct Case {
    const char* word;
    std::optional<RemoteView> view;
  };
  const Case cases[] = {
      {"disabled", RemoteView::Disabled},
      {"connecting", RemoteView::Connecting},
      {"connected", RemoteView::Connected},
      {"errored", RemoteView::Errored},
      {"Connected", std::nullopt},
      {"", std::nullopt},
      {"paused", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(remote_view_for(c.word), c.view) << c.word;
}

}  // namespace
}  // namespace kestrov_ide::workspace::events

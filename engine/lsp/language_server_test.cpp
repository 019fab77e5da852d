#include "engine/lsp/language_server.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::lsp {
namespace {

using kestrov_kernel::Json;

TEST(LanguageServerTest, CapabilitiesAreNoneUntilStoredThenAnIndependentCopy) {
  LanguageServer server("rust-analyzer");
  EXPECT_EQ(server.capabilities(), std::nullopt);

  server.store_capabilities(Json::object());
  ASSERT_TRUE(server.capabilities());
  EXPECT_EQ(*server.capabilities(), Json::object());

  server.store_capabilities(Json{{"hoverProvider", true}, {"textDocumentSync", 2}});
  auto copy = server.capabilities();
  ASSERT_TRUE(copy);
  (*copy)["hoverProvider"] = false;
  server.store_capabilities(Json{{"hoverProvider", false}});
  EXPECT_EQ(copy->at("textDocumentSync"), 2);
  EXPECT_EQ(server.capabilities()->at("hoverProvider"), false);
  EXPECT_FALSE(server.capabilities()->contains("textDocumentSync"));
}

}  // namespace
}  // namespace kestrov_ide_engine::lsp

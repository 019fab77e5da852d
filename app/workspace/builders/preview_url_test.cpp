#include "app/workspace/builders/preview_url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrov_ide::workspace::builders {
namespace {

TEST(NormalizePreviewUrl, MakesWhatWasTypedIntoAnAddress) {
  const struct {
    const char* typed;
    std::optional<std::string> address;
  } cases[] = {
      {"5173", "http://localhost:5173"},
      {"  :8080 ", "http://localhost:8080"},
      {"localhost:3000/about?x=1", "http://localhost:3000/about?x=1"},
      {"127.0.0.1", "http://127.0.0.1"},
      {"[::1]:4000/", "http://[::1]:4000/"},
      {"example.com/docs", "http://example.com/docs"},
      {"https://example.com/a b", std::nullopt},
      {"HTTPS://Example.com", "HTTPS://Example.com"},
      {"/home/ana/site/index.html", "file:///home/ana/site/index.html"},
      {"file:///tmp/x.html", "file:///tmp/x.html"},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"0", std::nullopt},
      {"70000", std::nullopt},
      {"localhost:abc", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"ftp://example.com", std::nullopt},
      {"http://", std::nullopt},
      {"[::1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_preview_url(c.typed), c.address) << c.typed;
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders

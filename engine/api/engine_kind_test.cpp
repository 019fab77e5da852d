#include "engine/api/engine_kind.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::api {
namespace {

TEST(EngineKind, NamesAndBytesRoundTrip) {
  struct Case {
    EngineKind kind;
    std::uint8_t byte;
    std::string_view name;
  } cases[] = {{EngineKind::Chat, 0, "chat"},
               {EngineKind::Core, 1, "core"},
               {EngineKind::Harness, 2, "harness"}};
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<std::uint8_t>(c.kind), c.byte);
    EXPECT_EQ(engine_kind_name(c.kind), c.name);
    EXPECT_EQ(parse_engine_kind(c.name), c.kind);
    EXPECT_EQ(engine_kind_from_byte(c.byte), c.kind);
  }
}

TEST(EngineKind, OtherNamesAndBytesAreNoKind) {
  for (std::string_view name : {"", "Chat", "CORE", " core", "harness ", "remote"})
    EXPECT_EQ(parse_engine_kind(name), std::nullopt) << name;
  EXPECT_EQ(engine_kind_from_byte(3), std::nullopt);
  EXPECT_EQ(engine_kind_from_byte(255), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide_engine::api

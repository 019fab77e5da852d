#include "engine/protocol/initialize_records.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;

TEST(InitializeParams, WrittenInTheCoresOrder) {
  ClientInfo info = ide_client_info();
  InitializeParams params{info, {}};
  EXPECT_EQ(params.to_json().dump(),
            R"({"clientInfo":{"name":"kestrov-ide","title":"KESTROV Ruderuz","version":"1.0.32"},)"
            R"("capabilities":{"experimentalApi":true,"requestAttestation":false,)"
            R"("explicitGatewayOauth":true}})");

  ClientInfo untitled{"c", std::nullopt, "2"};
  InitializeParams untitled_params{untitled, {}};
  EXPECT_EQ(untitled_params.to_json()["clientInfo"].dump(),
            R"({"name":"c","title":null,"version":"2"})");
}

TEST(InitializeResponseRecord, Reads) {
  struct Case {
    const char* json;
    const char* result;  // the three texts joined by "|", or the error
  };
  const Case cases[] = {
      {R"({"userAgent": "ua", "vidizHome": "/h"})", "ua|/h|"},
      {R"({"platformOs": "linux", "extra": 5, "vidizHome": "/h", "userAgent": "ua"})",
       "ua|/h|linux"},
      {R"({"userAgent": "one", "vidizHome": "/h", "userAgent": "two"})", "two|/h|"},
      {R"({"userAgent": "ua", "vidizHome": "/h", "platformOs": ""})", "ua|/h|"},
      {R"(["ua", "/h"])", "ua|/h|"},
      {R"({"vidizHome": "/h"})", "missing field `userAgent`"},
      {R"({})", "missing field `userAgent`"},
      {R"({"userAgent": "ua"})", "missing field `vidizHome`"},
      {R"({"userAgent": "ua", "vidizHome": "/h", "platformOs": null})",
       "invalid type: null, expected a string"},
      {R"(["ua"])", "invalid length 1, expected struct InitializeResponse with 3 elements"},
      {R"(true)", "invalid type: boolean `true`, expected struct InitializeResponse"},
  };
  for (const auto& c : cases) {
    auto read = InitializeResponse::deserialize(Json::parse(c.json));
    std::string got = read ? read->user_agent + "|" + read->vidiz_home + "|" + read->platform_os
                           : read.error().text;
    EXPECT_EQ(got, c.result) << c.json;
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol

#include "engine/records/upload_limits.h"

#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::records {
namespace {

using kestrov_kernel::Json;

constexpr std::uint64_t MiB = 1024 * 1024;

TEST(UploadLimitsTest, ReadsTheTeamsLimitsWithinTheirRanges) {
  const AgentUploadLimits defaults{7 * MiB, 10 * MiB, 32 * MiB};
  struct Case {
    const char* answer;
    AgentUploadLimits expected;
  };
  const std::vector<Case> cases = {
      {R"({})", defaults},
      {R"({"upload_limits": "big"})", defaults},
      {R"({"data": {"upload_limits": 5}})", defaults},
      // A total below the default image limit pulls the image limit down with it.
      {R"({"data": {"upload_limits": {"max_total_images_bytes": 4194304}}})",
       {4 * MiB, 10 * MiB, 4 * MiB}},
      {R"({"upload_limits": {"max_image_bytes": 100}})", {MiB, 10 * MiB, 32 * MiB}},
      {R"({"upload_limits": {"max_image_bytes": 0}})", defaults},
      {R"({"upload_limits": {"max_image_bytes": -5, "max_attached_file_bytes": 2.5e7,)"
       R"( "max_total_images_bytes": "40000000"}})",
       defaults},
      {R"({"upload_limits": {"max_attached_file_bytes": 2000000000}})",
       {7 * MiB, 512 * MiB, 32 * MiB}},
      {R"({"upload_limits": {"max_attached_file_bytes": 10}})", {7 * MiB, MiB, 32 * MiB}},
      // The image limit stays under the total and under 256 MiB; the total under 1 GiB.
      {R"({"upload_limits": {"max_image_bytes": 50000000, "max_total_images_bytes": 20000000}})",
       {20000000, 10 * MiB, 20000000}},
      {R"({"upload_limits": {"max_image_bytes": 900000000, "max_total_images_bytes": 5e9}})",
       {32 * MiB, 10 * MiB, 32 * MiB}},
      {R"({"upload_limits": {"max_image_bytes": 900000000,)"
       R"( "max_total_images_bytes": 5000000000}})",
       {256 * MiB, 10 * MiB, 1024 * MiB}},
      {R"({"upload_limits": {"max_total_images_bytes": 1}})", {MiB, 10 * MiB, MiB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(AgentUploadLimits::from_value(Json::parse(c.answer)), c.expected);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::records

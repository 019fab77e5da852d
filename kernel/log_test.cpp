#include "kernel/log.h"

#include <gtest/gtest.h>

namespace kestrov_kernel::log {
namespace {

TEST(Log, FilterPicksTheLongestMatchingTarget) {
  init("warn,kestrov_ide_engine::rpc=debug,kestrov_ide_engine::rpc::traffic=off");
  EXPECT_FALSE(enabled("kestrov_ide::settings", Level::info));
  EXPECT_TRUE(enabled("kestrov_ide::settings", Level::warn));
  EXPECT_TRUE(enabled("kestrov_ide_engine::rpc", Level::debug));
  EXPECT_TRUE(enabled("kestrov_ide_engine::rpc::reader", Level::debug));
  EXPECT_FALSE(enabled("kestrov_ide_engine::rpc::traffic", Level::error));
  // A prefix counts only at a module boundary.
  EXPECT_FALSE(enabled("kestrov_ide_engine::rpcx", Level::debug));
  init("");
  EXPECT_TRUE(enabled("anything", Level::info));
  EXPECT_FALSE(enabled("anything", Level::debug));
}

TEST(Log, CaptureCollectsRecordsWithTheirTargets) {
  Capture capture;
  warn("kestrov_ide::settings", "could not save the IDE state: {}", "disk full");
  ASSERT_EQ(capture.records().size(), 1u);
  EXPECT_EQ(capture.records()[0].target, "kestrov_ide::settings");
  EXPECT_EQ(capture.count(Level::warn, "could not save the IDE state: disk full"), 1u);
}

}  // namespace
}  // namespace kestrov_kernel::log

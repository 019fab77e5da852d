#include "kernel/log.h"

#include <gtest/gtest.h>

namespace kestrov_kernel::log {
namespace {

TEST(Log, FilterPicksTheLongestMatchingTarget) {
  init("warn,kestrov_ide_engine::rpc=debug,kestrov_ide_engine::rpc::traffic=off");
  EXPECT_FALSE(enabled("kestrov_ide::settings", Level::Info));
  EXPECT_TRUE(enabled("kestrov_ide::settings", Level::Warn));
  EXPECT_TRUE(enabled("kestrov_ide_engine::rpc", Level::Debug));
  EXPECT_TRUE(enabled("kestrov_ide_engine::rpc::reader", Level::Debug));
  EXPECT_FALSE(enabled("kestrov_ide_engine::rpc::traffic", Level::Error));
  // A prefix counts only at a module boundary.
  EXPECT_FALSE(enabled("kestrov_ide_engine::rpcx", Level::Debug));
  init("");
  EXPECT_TRUE(enabled("anything", Level::Info));
  EXPECT_FALSE(enabled("anything", Level::Debug));
}

TEST(Log, CaptureCollectsRecordsWithTheirTargets) {
  Capture capture;
  warn("kestrov_ide::settings", "could not save the IDE state: {}", "disk full");
  ASSERT_EQ(capture.records().size(), 1u);
  EXPECT_EQ(capture.records()[0].target, "kestrov_ide::settings");
  EXPECT_EQ(capture.count(Level::Warn, "could not save the IDE state: disk full"), 1u);
}

}  // namespace
}  // namespace kestrov_kernel::log

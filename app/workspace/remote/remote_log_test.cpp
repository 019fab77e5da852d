#include "app/workspace/remote/remote_log.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::remote {
namespace {

using events::RemoteView;

TEST(RemoteLog, KeepsTheNewest50InFront) {
  RemoteLog log;
  for (int i = 1; i <= 51; ++i) push_remote_log(log, {"10:00:00", std::to_string(i)});
  ASSERT_EQ(log.size(), REMOTE_LOG_LIMIT);
  EXPECT_EQ(log.front().message, "51");
  // The 51st line pushed out the first.
  EXPECT_EQ(log.back().message, "2");
}

TEST(RemoteLog, TimeIsLocalHoursMinutesSeconds) {
  const std::string time = remote_log_time_now();
  ASSERT_EQ(time.size(), 8u) << time;
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
}

TEST(RemoteLog, TextsInBothLanguages) {
  const bool english = kestrov_kernel::UI_ENGLISH.load();
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(remote_status_line(RemoteView::None), "Status: Unknown (the core is not running)");
  EXPECT_EQ(remote_status_line(RemoteView::Disabled), "Status: Off");
  EXPECT_EQ(remote_status_line(RemoteView::Connecting), "Status: Connecting to the relay…");
  EXPECT_EQ(remote_status_line(RemoteView::Connected), "Status: Connected");
  EXPECT_EQ(remote_status_line(RemoteView::Errored), "Status: On, but the relay cannot be reached");
  EXPECT_EQ(removed_client_line("Laptop {}"), "Removed Laptop {}");
  EXPECT_EQ(remote_control_error("timed out"), "Remote Control: timed out");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(remote_status_line(RemoteView::None), "Trạng thái: Chưa rõ (lõi chưa chạy)");
  EXPECT_EQ(remote_status_line(RemoteView::Disabled), "Trạng thái: Đang tắt");
  EXPECT_EQ(remote_status_line(RemoteView::Connecting), "Trạng thái: Đang nối tới relay…");
  EXPECT_EQ(remote_status_line(RemoteView::Connected), "Trạng thái: Đã nối");
  EXPECT_EQ(remote_status_line(RemoteView::Errored), "Trạng thái: Bật nhưng chưa nối được relay");
  EXPECT_EQ(removed_client_line("Laptop"), "Đã gỡ Laptop");
  EXPECT_EQ(remote_control_error("timed out"), "Điều khiển từ xa: timed out");
  kestrov_kernel::UI_ENGLISH = english;
}

}  // namespace
}  // namespace kestrov_ide::workspace::remote

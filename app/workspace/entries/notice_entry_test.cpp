#include <gtest/gtest.h>

#include "app/kit/motion.h"
#include "app/workspace/entries/notice_texts.h"
#include "app/workspace/entries/testing_request_entries.h"

namespace kestrov_ide::workspace::entries {
namespace {

using kestrov_ide_engine::timeline::NoticeDetail;

EntryBody::Notice notice_of(std::uint8_t level, std::string text,
                            std::vector<conversation::NoticeVersion> history = {},
                            bool resolved = false) {
  return EntryBody::Notice{
      .text = std::move(text), .history = std::move(history), .resolved = resolved, .level = level};
}

conversation::NoticeVersion reconnect_try() {
  return conversation::NoticeVersion{.text = "Reconnecting... 1/5", .level = 1};
}

TEST(NoticeLook, IconToneAndTextsBySeverityAndHistory) {
  kestrov_kernel::ScopedUiLanguage english(true);
  struct Case {
    EntryBody::Notice notice;
    NoticeLook look;
  };
  const Case cases[] = {
      {notice_of(0, "  Saved  "), {.text = "Saved", .icon = "info"}},
      {notice_of(1, "Reconnecting... 2/5"),
       {.text = "Reconnecting… 2/5", .icon = "refresh-cw", .tone = kit::Tone::Warn}},
      {notice_of(1, "Disk almost full"),
       {.text = "Disk almost full", .icon = "triangle-alert", .tone = kit::Tone::Warn}},
      {notice_of(2, "boom", {reconnect_try()}),
       {.text = "boom", .detail = "After 1 retry", .icon = "circle-x", .tone = kit::Tone::Err}},
      {notice_of(2, "boom", {reconnect_try(), reconnect_try(), {.text = "other", .level = 2}}),
       {.text = "boom", .detail = "After 2 retries", .icon = "circle-x", .tone = kit::Tone::Err}},
      {notice_of(1, "Reconnecting... 4/5", {reconnect_try(), reconnect_try(), reconnect_try()},
                 true),
       {.text = "Reconnected after 4 tries", .icon = "plug-zap", .tone = kit::Tone::Ok}},
      {notice_of(1, "Reconnecting... 1/5", {}, true),
       {.text = "Reconnected", .icon = "plug-zap", .tone = kit::Tone::Ok}},
  };
  for (const Case& c : cases) EXPECT_EQ(notice_look(c.notice), c.look) << c.notice.text;
}

TEST(NoticeLook, VietnameseTexts) {
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(notice_display_text("Reconnecting... waiting for network"),
            "Đang kết nối lại… chờ có mạng");
  EXPECT_EQ(notice_display_text("Reconnecting... 2/5"), "Đang kết nối lại… 2/5");
  EXPECT_EQ(notice_look(notice_of(2, "boom", {reconnect_try(), reconnect_try()})).detail,
            "Sau 2 lần thử lại");
  EXPECT_EQ(reconnected_notice(3), "Đã kết nối lại sau 3 lần thử");
}

TEST(NoticeLook, HttpStatusAfterUnexpectedStatus) {
  EXPECT_EQ(http_status_in_error("unexpected status 429 Too Many Requests"), 429);
  EXPECT_EQ(http_status_in_error("stream failed: unexpected status: 502"), 502);
  EXPECT_EQ(http_status_in_error("unexpected status"), std::nullopt);
  EXPECT_EQ(http_status_in_error("status 500"), std::nullopt);
  EXPECT_EQ(http_status_in_error("unexpected status 99999"), std::nullopt);
}

class NoticeEntryTest : public testing::RequestEntryTest {};

TEST_F(NoticeEntryTest, ModelMetadataWarningHiddenOnlyWhileSignedOut) {
  push("notice:1", notice_of(1, "Model metadata for 'gpt-x' not found"));
  sign_in_ = SignInStage::SignedOut;
  draw_request("notice:1");
  EXPECT_EQ(page_text(), "");
  sign_in_ = SignInStage::SigningIn;
  redraw();
  EXPECT_NE(page_text().find("Model metadata"), std::string::npos);
}

TEST_F(NoticeEntryTest, SignInErrorOffersTheSignInUnlessOneRuns) {
  int started = 0;
  actions_.start_sign_in = [&started](toolkit::App&) { ++started; };
  push("notice:1", notice_of(2, "Error: not signed in"));
  draw_request("notice:1");
  EXPECT_EQ(element("notice-sign-in-notice:1").text, "Sign in with browser");
  click_centre("notice-sign-in-notice:1");
  EXPECT_EQ(started, 1);

  sign_in_ = SignInStage::SigningIn;
  redraw();
  EXPECT_FALSE(shows("notice-sign-in-notice:1"));
  EXPECT_TRUE(shows("trouble-in-notice:1"));
}

TEST_F(NoticeEntryTest, ChipsForStatusAndRepeats) {
  kit::fix_motion_clock(10.0);
  NoticeDetail detail{.status_code = 503};
  EntryBody::Notice error = notice_of(2, "upstream failed", {reconnect_try()});
  error.detail = detail;
  push("notice:e", error);
  push("notice:w",
       notice_of(1, "slow", {{.text = "slow", .level = 1}, {.text = "slow", .level = 1}}));
  push("notice:r", notice_of(1, "Reconnecting... 3/5", {reconnect_try()}, true));
  draw_request("notice:e");
  EXPECT_NE(page_text().find("HTTP 503"), std::string::npos) << page_text();
  EXPECT_EQ(page_text().find("×"), std::string::npos) << "errors never count repeats";
  draw_request("notice:w");
  EXPECT_NE(page_text().find("×3"), std::string::npos) << page_text();
  draw_request("notice:r");
  EXPECT_EQ(page_text().find("×"), std::string::npos);
  EXPECT_TRUE(shows("diag-notice:r")) << "a resolved notice keeps the diagnosis control";
  kit::fix_motion_clock(std::nullopt);
}

TEST_F(NoticeEntryTest, InformationHasNoDiagnosisControl) {
  push("notice:i", notice_of(0, "Model switched"));
  draw_request("notice:i");
  EXPECT_FALSE(shows("diag-notice:i"));
  EXPECT_FALSE(shows("trouble-in-notice:i"));
}

TEST_F(NoticeEntryTest, ErrorSpeaksForTheHiddenTurnEndThatRepeatsIt) {
  push("trouble:1", notice_of(2, "Quota exceeded for this month", {reconnect_try()}));
  push("end:1", EntryBody::TurnEnd{.message = "quota exceeded", .status = 2});
  draw_request("trouble:1");
  EXPECT_NE(page_text().find("After 1 retry · The turn stopped"), std::string::npos) << page_text();
  draw_request("end:1");
  EXPECT_EQ(page_text(), "");
}

class TurnEndEntryTest : public testing::RequestEntryTest {};

TEST_F(TurnEndEntryTest, StoppedTurnIsOneQuietLineWhateverItsError) {
  push("end:1", EntryBody::TurnEnd{.message = "interrupted by user", .status = 1});
  draw_request("end:1");
  EXPECT_EQ(page_text(), "This turn was stopped.");
}

TEST_F(TurnEndEntryTest, FailedTurnShowsTheErrorWithItsActions) {
  push("end:1", EntryBody::TurnEnd{.status = 2});
  draw_request("end:1");
  EXPECT_NE(page_text().find("This turn failed."), std::string::npos);
  EXPECT_TRUE(shows("diag-copy-end:1"));

  // A warning above, or an error of another turn, leaves the failure drawn.
  push("trouble:2", notice_of(1, "quota"), "turn-2");
  push("end:2", EntryBody::TurnEnd{.message = "quota", .status = 2}, "turn-2");
  push("trouble:3", notice_of(2, "quota"), "turn-3");
  push("end:3", EntryBody::TurnEnd{.message = "quota", .status = 2}, "turn-4");
  for (const char* key : {"end:2", "end:3"}) {
    draw_request(key);
    EXPECT_NE(page_text().find("This turn failed: quota"), std::string::npos) << key;
  }
}

TEST_F(TurnEndEntryTest, SignInFailureOffersTheSignInUnlessOneRuns) {
  push("end:1", EntryBody::TurnEnd{.message = "authentication required", .status = 2});
  draw_request("end:1");
  EXPECT_TRUE(shows("turn-end-sign-in-end:1"));
  sign_in_ = SignInStage::SigningIn;
  redraw();
  EXPECT_FALSE(shows("turn-end-sign-in-end:1"));
}

TEST_F(TurnEndEntryTest, CopyingTheErrorReportGathersTheTriesOfTheTurn) {
  push("trouble:1", notice_of(2, "rate limited", {reconnect_try()}));
  push("end:1", EntryBody::TurnEnd{.message = "stream closed", .status = 2});
  draw_request("end:1");
  click_centre("diag-copy-end:1");
  ASSERT_EQ(recorded_.copies.size(), 1u);
  const std::string& report = recorded_.copies[0].first;
  EXPECT_NE(report.find("Session: session-1"), std::string::npos) << report;
  EXPECT_NE(report.find("Engine: Agent"), std::string::npos) << report;
  EXPECT_NE(report.find("1. [1] Reconnecting... 1/5\n2. [2] rate limited\n3. [2] stream closed"),
            std::string::npos)
      << report;
  EXPECT_EQ(recorded_.copies[0].second, "Copied the error report to the clipboard.");

  click_centre("diag-end:1");
  EXPECT_EQ(recorded_.not_available, 1);
}

class NoteEntryTest : public testing::RequestEntryTest {};

TEST_F(NoteEntryTest, WorkingNoteShowsItsProgressWithoutCopy) {
  push("local:note:1", EntryBody::Note{.title = "Recap · Session summary", .body = "Summarizing…"},
       std::nullopt);
  draw_request("local:note:1");
  EXPECT_EQ(page_text(), "Recap · Session summarySummarizing…");
  EXPECT_FALSE(shows("copy-note-local:note:1"));
}

TEST_F(NoteEntryTest, FinishedNoteCopiesItsBodyAsStored) {
  push("local:note:1",
       EntryBody::Note{.title = "Recap", .body = "\n  **Done** here  \n", .finished = true},
       std::nullopt);
  push("local:note:2", EntryBody::Note{.title = "Recap", .body = " \n\t", .finished = true},
       std::nullopt);
  draw_request("local:note:2");
  EXPECT_FALSE(shows("copy-note-local:note:2"));

  draw_request("local:note:1");
  EXPECT_NE(element("note-local:note:1").text.find("Done here"), std::string::npos);
  click_centre("copy-note-local:note:1");
  ASSERT_EQ(recorded_.copies.size(), 1u);
  EXPECT_EQ(recorded_.copies[0].first, "\n  **Done** here  \n");
  EXPECT_EQ(recorded_.copies[0].second, "Copied the note to the clipboard.");

  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  draw_request("local:note:1", widgets::ThemeMode::Dark);
  click_centre("copy-note-local:note:1");
  ASSERT_EQ(recorded_.copies.size(), 2u);
  EXPECT_EQ(recorded_.copies[1].second, "Đã sao chép ghi chú vào clipboard.");
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries

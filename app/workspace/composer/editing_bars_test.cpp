#include "app/workspace/composer/editing_bars.h"

#include <gtest/gtest.h>

#include <optional>

#include "kernel/bilingual.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::composer {
namespace {

class EditingBarsTest : public ::testing::Test {
 protected:
  kestrov_kernel::ScopedUiLanguage english_{true};
};

TEST_F(EditingBarsTest, TheEditingTextQuotesTheExcerptAsItIs) {
  EXPECT_EQ(editing_bar_text(""), "Editing an earlier message — press Enter to resend");
  EXPECT_EQ(editing_bar_text(R"(say "hi")"),
            R"(Editing an earlier message — press Enter to resend · "say "hi"")");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(editing_bar_text("x"), "Đang sửa tin nhắn trước đó — nhấn Enter để gửi lại · \"x\"");
}

TEST_F(EditingBarsTest, TheVoiceBarFollowsRecordingAndTranscription) {
  using kit::Tone;
  struct Case {
    bool recording;
    bool transcribing;
    std::optional<VoiceBarLook> look;
  };
  const Case cases[] = {
      {true, false,
       VoiceBarLook{Tone::Err, false, "Listening… 7s (click stop to transcribe)", true}},
      {true, true, VoiceBarLook{Tone::Err, true, "Transcribing speech…", true}},
      {false, true, VoiceBarLook{Tone::Brand, true, "Transcribing speech…", false}},
      {false, false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(voice_bar_look(c.recording, c.transcribing, 7), c.look)
        << c.recording << c.transcribing;
  EXPECT_EQ(voice_bar_look(true, false, 0)->text, "Listening… 0s (click stop to transcribe)");
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer

#include "app/workspace/desk/guard/guard_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/workspace/desk/guard/guard_denials.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::guard {
namespace {

using kestrov_ide_engine::records::GuardDenial;

GuardDenial guard_denial_of(std::string thread, std::string review) {
  return GuardDenial{.thread_id = std::move(thread),
                     .review_id = std::move(review),
                     .action_summary = "rm -rf build"};
}

std::vector<std::string> guard_shown_reviews(const std::vector<GuardCard>& cards,
                                             std::string_view session) {
  std::vector<std::string> out;
  for (const GuardCard* card : guard_cards_shown(cards, session))
    out.push_back(card->denial.review_id);
  return out;
}

TEST(GuardDenials, TheNewestTwoOfTheSessionShowAndAClosedOneMakesRoom) {
  std::vector<GuardCard> cards;
  EXPECT_TRUE(add_guard_denial(cards, guard_denial_of("a", "r1")));
  EXPECT_TRUE(add_guard_denial(cards, guard_denial_of("b", "other")));
  EXPECT_TRUE(add_guard_denial(cards, guard_denial_of("a", "r2")));
  EXPECT_TRUE(add_guard_denial(cards, guard_denial_of("a", "r3")));
  EXPECT_FALSE(add_guard_denial(cards, guard_denial_of("a", "r2")));  // one record per review
  EXPECT_EQ(cards.size(), 4u);

  EXPECT_EQ(guard_shown_reviews(cards, "a"), (std::vector<std::string>{"r3", "r2"}));
  EXPECT_EQ(guard_shown_reviews(cards, "b"), (std::vector<std::string>{"other"}));
  EXPECT_TRUE(guard_shown_reviews(cards, "c").empty());

  find_guard_card(cards, "r3")->state = GuardDenialState::Dismissed;
  EXPECT_EQ(guard_shown_reviews(cards, "a"), (std::vector<std::string>{"r2", "r1"}));
  EXPECT_EQ(find_guard_card(cards, "none"), nullptr);
}

TEST(GuardDenials, TheOldestGoOnceTwentyAreKept) {
  std::vector<GuardCard> cards;
  for (int i = 1; i <= 21; ++i) add_guard_denial(cards, guard_denial_of("a", std::to_string(i)));
  ASSERT_EQ(cards.size(), GUARD_DENIALS_KEPT);
  EXPECT_EQ(cards.front().denial.review_id, "2");
  EXPECT_EQ(cards.back().denial.review_id, "21");
}

TEST(GuardDenials, RiskLabelsTranslateOnlyTheFourKnownLevels) {
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(false);
  EXPECT_EQ(risk_label("medium"), "Rủi ro vừa");
  EXPECT_EQ(risk_label("critical"), "Rủi ro rất cao");
  EXPECT_EQ(risk_label("High"), "Rủi ro High");
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(risk_label("medium"), "medium risk");
  EXPECT_EQ(risk_label("High"), "High risk");
  kestrov_kernel::UI_ENGLISH = english;
}

class GuardCardTest : public kit::testing::BuilderTest {
 protected:
  void draw_card(const GuardCard& card, bool remote) {
    draw(widgets::ThemeMode::Light, [this, card, remote](toolkit::App& app) {
      auto count = [](int& n) {
        return [&n](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) { ++n; };
      };
      return toolkit::AnyElement(
          render_guard_card(card, remote,
                            GuardCardActions{.close = count(closed_),
                                             .ask_another_way = count(other_),
                                             .allow_once = count(allowed_)},
                            app));
    });
  }
  bool has(const std::string& id) {
    return window().find_element(toolkit::ElementId(id)) != nullptr;
  }
  int closed_ = 0;
  int other_ = 0;
  int allowed_ = 0;
};

TEST_F(GuardCardTest, TheButtonsFollowTheStateAndTheAllowButtonWaitsWhileAsked) {
  GuardCard card{.denial = guard_denial_of("a", "r1")};
  draw_card(card, false);
  ASSERT_TRUE(has("guard-r1"));
  click_centre("guard-allow-r1");
  click_centre("guard-other-r1");
  click_centre("guard-close-r1");
  EXPECT_EQ(allowed_, 1);
  EXPECT_EQ(other_, 1);
  EXPECT_EQ(closed_, 1);

  // Asked already, or a session of another computer: the allow button does nothing; the
  // others still answer.
  for (auto [state, remote] : {std::pair{GuardDenialState::AllowRequested, false},
                               std::pair{GuardDenialState::Waiting, true}}) {
    card.state = state;
    draw_card(card, remote);
    click_centre("guard-allow-r1");
    click_centre("guard-other-r1");
  }
  EXPECT_EQ(allowed_, 1);
  EXPECT_EQ(other_, 3);

  card.state = GuardDenialState::AllowedOnce;
  draw_card(card, false);
  EXPECT_FALSE(has("guard-allow-r1"));
  EXPECT_FALSE(has("guard-other-r1"));
  EXPECT_TRUE(has("guard-close-r1"));
}

}  // namespace
}  // namespace kestrov_ide::workspace::guard

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/app/test_app.h"

namespace toolkit {
namespace {

struct SaveFile {
  static constexpr std::string_view action_name = "editor::SaveFile";
};
struct CloseFile {
  static constexpr std::string_view action_name = "editor::CloseFile";
};
struct TogglePalette {
  static constexpr std::string_view action_name = "palette::Toggle";
};

// An action with data: built from {"index": n}.
struct SelectTab {
  static constexpr std::string_view action_name = "tabs::Select";
  int index = 0;
  static std::expected<SelectTab, ActionError> from_json(const Json& value) {
    if (!value.is_object() || !value.contains("index") || !value["index"].is_number_integer()) {
      return std::unexpected(ActionError{"\"index\" must be a whole number"});
    }
    return SelectTab{value["index"].get<int>()};
  }
  friend bool operator==(const SelectTab&, const SelectTab&) = default;
};

// Registered while the program loads, before any app exists.
const ActionRegistrar<SaveFile> save_file_registrar;
const ActionRegistrar<CloseFile> close_file_registrar;
const ActionRegistrar<TogglePalette> palette_registrar;
const ActionRegistrar<SelectTab> select_tab_registrar;

TEST(Actions, RegisteredBeforeTheAppExistAndBuiltByNameWhateverTheValue) {
  TestApp app;
  const std::vector<Json> values = {Json(), Json::parse(R"({"text": "hi", "n": 3})"), Json(7),
                                    Json::array({1, 2})};
  for (std::string_view name : {"editor::SaveFile", "editor::CloseFile", "palette::Toggle"}) {
    std::optional<BoxedAction> first;
    for (const auto& value : values) {
      auto action = app->build_action(name, value);
      ASSERT_TRUE(action.has_value()) << name << " from " << value.dump();
      EXPECT_EQ(action->name(), name);
      if (!first) first = *action;
      EXPECT_TRUE(*action == *first) << name << " from " << value.dump();
    }
  }
  EXPECT_TRUE(app->build_action("editor::SaveFile")->is<SaveFile>());
  EXPECT_TRUE(app->actions().find(typeid(CloseFile)) != nullptr);
  EXPECT_TRUE(app->build_action("toolkit::NoAction")->is<NoAction>())
      << "the no-op action is always known";
}

TEST(Actions, BuildingFailsWithATextForUnknownNamesAndBadValues) {
  TestApp app;
  auto unknown = app->build_action("editor::Nope");
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().text, "no action named \"editor::Nope\"");

  auto bad = app->build_action("tabs::Select", Json("three"));
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().text, "tabs::Select: \"index\" must be a whole number");

  auto third = app->build_action("tabs::Select", Json::parse(R"({"index": 3})"));
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->as<SelectTab>()->index, 3);
}

TEST(Actions, BoxedActionsAreEqualByType) {
  BoxedAction save = SaveFile{};
  BoxedAction close = CloseFile{};
  EXPECT_FALSE(save == close) << "two data-less actions of different types";
  EXPECT_TRUE(save == BoxedAction(SaveFile{}));
  BoxedAction copy = save.clone();
  EXPECT_TRUE(copy == save);
  EXPECT_EQ(copy.name(), "editor::SaveFile");
  EXPECT_EQ(close.as<SaveFile>(), nullptr);
  // An action type with data compares its values too.
  EXPECT_TRUE(BoxedAction(SelectTab{2}) == BoxedAction(SelectTab{2}));
  EXPECT_FALSE(BoxedAction(SelectTab{2}) == BoxedAction(SelectTab{3}));
}

// Another type under a taken name.
struct OtherSave {
  static constexpr std::string_view action_name = "editor::SaveFile";
};

TEST(Actions, RegistryRefusesASecondTypeUnderOneName) {
  ActionRegistry registry;
  ASSERT_TRUE(registry.add(action_registration<SaveFile>()).has_value());
  EXPECT_TRUE(registry.add(action_registration<SaveFile>()).has_value())
      << "the same type twice is harmless";
  auto clash = registry.add(action_registration<OtherSave>());
  ASSERT_FALSE(clash.has_value());
  EXPECT_EQ(clash.error().text, "action \"editor::SaveFile\" is registered twice");
  EXPECT_TRUE(registry.build("editor::SaveFile")->is<SaveFile>());
  EXPECT_EQ(registry.names(), (std::vector<std::string_view>{"editor::SaveFile"}));
}

}  // namespace
}  // namespace toolkit

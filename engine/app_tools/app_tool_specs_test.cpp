#include "engine/app_tools/app_tool_specs.h"

#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::app_tools {
namespace {

using kestrov_kernel::Json;

std::vector<std::string> keys_of(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

const Json& spec_named(const Json& specs, const std::string& name) {
  for (const Json& spec : specs) {
    if (spec.at("name") == name) return spec;
  }
  throw std::runtime_error("no spec " + name);
}

TEST(AppToolSpecsTest, EightToolsInOrderWithTheirMembersInWireOrder) {
  Json specs = dynamic_tool_specs();
  ASSERT_EQ(specs.size(), 8u);
  std::vector<std::string> names;
  for (const Json& spec : specs) {
    names.push_back(spec.at("name"));
    EXPECT_EQ(keys_of(spec),
              (std::vector<std::string>{"type", "name", "description", "inputSchema"}));
    EXPECT_EQ(spec.at("type"), "function");
    const Json& schema = spec.at("inputSchema");
    std::vector<std::string> schema_keys = keys_of(schema);
    EXPECT_EQ(schema_keys.front(), "type");
    EXPECT_EQ(schema_keys.back(), "additionalProperties");
    EXPECT_TRUE(schema.at("additionalProperties").is_boolean());
    EXPECT_FALSE(schema.at("additionalProperties").get<bool>());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"propose_session", "next_step", "preview_open",
                                             "preview_screenshot", "preview_console",
                                             "preview_click", "preview_type", "preview_read"}));
  EXPECT_EQ(dynamic_tool_specs(), specs);
}

TEST(AppToolSpecsTest, ArgumentsAndRequiredListsPerTool) {
  struct Case {
    std::string tool;
    std::vector<std::string> properties;
    std::optional<std::vector<std::string>> required;
  };
  const std::vector<Case> cases = {
      {"propose_session",
       {"title", "prompt", "reason"},
       std::vector<std::string>{"title", "prompt"}},
      {"next_step", {"recap", "ask", "replies"}, std::vector<std::string>{"recap"}},
      {"preview_open", {"viewport", "dark", "url"}, std::vector<std::string>{"url"}},
      {"preview_screenshot", {"viewport", "dark", "label"}, std::nullopt},
      {"preview_console", {}, std::nullopt},
      {"preview_click", {"selector"}, std::vector<std::string>{"selector"}},
      {"preview_type", {"selector", "text"}, std::vector<std::string>{"selector", "text"}},
      {"preview_read", {"selector"}, std::nullopt},
  };
  Json specs = dynamic_tool_specs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    const Json& schema = spec_named(specs, c.tool).at("inputSchema");
    EXPECT_TRUE(schema.at("properties").is_object());
    EXPECT_EQ(keys_of(schema.at("properties")), c.properties);
    if (c.required) {
      EXPECT_EQ(schema.at("required").get<std::vector<std::string>>(), *c.required);
    } else {
      EXPECT_FALSE(schema.contains("required"));
    }
  }
}

TEST(AppToolSpecsTest, ArgumentSchemasCarryTheirDetails) {
  Json specs = dynamic_tool_specs();
  const Json& replies =
      spec_named(specs, "next_step").at("inputSchema").at("properties").at("replies");
  EXPECT_EQ(keys_of(replies),
            (std::vector<std::string>{"type", "items", "maxItems", "description"}));
  EXPECT_EQ(replies.at("items"), Json({{"type", "string"}}));
  EXPECT_TRUE(replies.at("maxItems").is_number_integer());
  EXPECT_EQ(replies.at("maxItems"), 2);

  const Json& open = spec_named(specs, "preview_open").at("inputSchema").at("properties");
  const Json& shot = spec_named(specs, "preview_screenshot").at("inputSchema").at("properties");
  for (const Json* properties : {&open, &shot}) {
    EXPECT_EQ(keys_of(properties->at("viewport")),
              (std::vector<std::string>{"type", "enum", "description"}));
    EXPECT_EQ(properties->at("viewport").at("enum"), Json({"desktop", "tablet", "phone"}));
    EXPECT_EQ(properties->at("dark").at("type"), "boolean");
  }
  EXPECT_EQ(spec_named(specs, "preview_type").at("inputSchema").at("properties").at("text"),
            Json({{"type", "string"}}));
  EXPECT_EQ(spec_named(specs, "preview_read")
                .at("inputSchema")
                .at("properties")
                .at("selector")
                .at("description"),
            "A CSS selector; the whole page when left out.");
  EXPECT_EQ(spec_named(specs, "preview_click")
                .at("inputSchema")
                .at("properties")
                .at("selector")
                .at("description"),
            "A CSS selector for one element.");
}

}  // namespace
}  // namespace kestrov_ide_engine::app_tools

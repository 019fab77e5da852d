#include "engine/app_tools/app_tool_specs.h"

#include "kernel/json_text.h"

#include <string>
#include <utility>

namespace kestrov_ide_engine::app_tools {

using kestrov_kernel::Json;

namespace {

Json argument(const char* type, const char* description) {
  Json schema = Json::object();
  schema["type"] = type;
  schema["description"] = description;
  return schema;
}

// The spec of one tool; `required` is left out when it is empty.
Json tool_spec(const char* name, const char* description, Json properties,
               std::vector<std::string> required) {
  Json schema = Json::object();
  schema["type"] = "object";
  schema["properties"] = std::move(properties);
  if (!required.empty()) schema["required"] = std::move(required);
  schema["additionalProperties"] = false;
  Json spec = Json::object();
  spec["type"] = "function";
  spec["name"] = name;
  spec["description"] = description;
  spec["inputSchema"] = std::move(schema);
  return spec;
}

Json propose_session_spec() {
  Json properties = Json::object();
  properties["title"] = argument("string", "What the session does, under 60 characters.");
  properties["prompt"] = argument("string",
                                  "The brief the new session starts with: the files or area, "
                                  "what to do and what done looks like.");
  properties["reason"] = argument("string", "One sentence: why this is separate work.");
  return tool_spec(
      "propose_session",
      "Propose separate work as its own session, which the user can start with one click. Use it "
      "when you notice work that should not be mixed into the current change: an unrelated fix, "
      "a follow-up, a cleanup, a measurement. The user sees a card with \"New session\" and \"Do "
      "it here\"; nothing starts until they choose, and a new session runs in its own git "
      "worktree. Give a short title and a complete, self-contained brief: the new session knows "
      "nothing of this conversation. Do not do the proposed work yourself in this turn. At most "
      "three proposals per turn.",
      std::move(properties), {"title", "prompt"});
}

Json next_step_spec() {
  Json properties = Json::object();
  properties["recap"] = argument("string",
                                 "Two or three short sentences: what is now true or changed, "
                                 "then what is not done or not verified.");
  properties["ask"] = argument("string",
                               "The one decision the user has to make, in one short sentence. "
                               "Leave it out when nothing waits on the user.");
  Json replies = Json::object();
  replies["type"] = "array";
  replies["items"] = Json::object();
  replies["items"]["type"] = "string";
  replies["maxItems"] = 2;
  replies["description"] =
      "One or two answers to ask, in the user's own words, your recommendation first. Only with "
      "ask.";
  properties["replies"] = std::move(replies);
  return tool_spec(
      "next_step",
      "Fill the \"Next steps\" card the user sees under your answer. Call it once, when the "
      "turn's work is done and right before your final answer, only after real work: you "
      "changed files, ran commands or finished a task of several steps, or the turn leaves the "
      "user a decision to make. Never call it for a greeting, small talk, a short answer, or a "
      "question you need answered before you can start: then just reply. recap: two or three "
      "short sentences on what is now true or changed and what is not done or not verified; not "
      "a copy of your answer. ask and replies: only when the next move is the user's call (a "
      "choice, a go-ahead, an approval): ask is that one decision in one short sentence, and "
      "replies are one or two buttons that answer it in the user's own words (one to four words "
      "each), your recommendation first; a click sends the button's words to you as the user's "
      "message. An open question that buttons cannot answer goes in your answer, not here. Write "
      "in the user's language. Your final answer still follows the call and is complete without "
      "the card; do not repeat the card's question in it.",
      std::move(properties), {"recap"});
}

}  // namespace

Json preview_page_properties() {
  Json viewport = Json::object();
  viewport["type"] = "string";
  viewport["enum"] = {"desktop", "tablet", "phone"};
  viewport["description"] =
      "Page width: desktop is the panel's width, tablet 768 px, phone 390 px. Default: keep the "
      "current one.";
  Json properties = Json::object();
  properties["viewport"] = std::move(viewport);
  properties["dark"] = argument(
      "boolean", "Ask the page for its dark look (sets color-scheme and the `dark` class).");
  return properties;
}

std::vector<Json> preview_tool_specs() {
  Json screenshot_properties = preview_page_properties();
  screenshot_properties["label"] =
      argument("string", "A short caption the user sees under the image.");
  Json open_properties = preview_page_properties();
  open_properties["url"] = argument(
      "string",
      "http://localhost:<port>/path, 127.0.0.1, [::1] or a file path in the project. Other sites "
      "are refused.");
  const Json selector = argument("string", "A CSS selector for one element.");

  Json click_properties = Json::object();
  click_properties["selector"] = selector;
  Json type_properties = Json::object();
  type_properties["selector"] = selector;
  type_properties["text"] = Json::object();
  type_properties["text"]["type"] = "string";
  Json read_properties = Json::object();
  read_properties["selector"] = argument("string", "A CSS selector; the whole page when left out.");

  std::vector<Json> specs;
  specs.push_back(tool_spec(
      "preview_open",
      "Open a local page in the Ruderuz's preview, which the user sees beside the session. Use it "
      "to check UI work yourself after changing it: open the page, take screenshots at the sizes "
      "that matter, read the console. Only local addresses and project files open.",
      std::move(open_properties), {"url"}));
  specs.push_back(tool_spec("preview_screenshot",
                            "Take a screenshot of the page open in the preview and get it back as "
                            "an image. The user sees it in the session too.",
                            std::move(screenshot_properties), {}));
  specs.push_back(tool_spec(
      "preview_console",
      "Read the errors and warnings the preview's page logged to its console since it last loaded.",
      Json::object(), {}));
  specs.push_back(tool_spec("preview_click", "Click an element of the preview's page.",
                            std::move(click_properties), {"selector"}));
  specs.push_back(tool_spec(
      "preview_type",
      "Type text into an input or text area of the preview's page, replacing what it held.",
      std::move(type_properties), {"selector", "text"}));
  specs.push_back(tool_spec("preview_read",
                            "Read the visible text of the preview's page, or of one element.",
                            std::move(read_properties), {}));
  return specs;
}

Json dynamic_tool_specs() {
  Json specs = Json::array({propose_session_spec(), next_step_spec()});
  for (Json& spec : preview_tool_specs()) specs.push_back(std::move(spec));
  return specs;
}

}  // namespace kestrov_ide_engine::app_tools

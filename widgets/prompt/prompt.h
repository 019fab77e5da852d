#pragma once

#include <boost/asio/awaitable.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/result.h"
#include "toolkit/element/element.h"
#include "widgets/error.h"

namespace widgets {

enum class PromptLevel : std::uint8_t { Info, Warning, Critical };

// A question a window asks: a message, an optional detail below it, and the answers
// offered, in order.
struct PromptRequest {
  PromptLevel level = PromptLevel::Info;
  std::string message;
  std::optional<std::string> detail;
  std::vector<std::string> answers;
};

// The answer to an open prompt.
class PromptAnswer {
 public:
  struct Channel;
  explicit PromptAnswer(std::shared_ptr<Channel> channel) : channel_(std::move(channel)) {}

  // The index of the chosen answer, or nothing when the prompt was dismissed (Escape,
  // or the window stopped showing it).
  boost::asio::awaitable<std::optional<std::size_t>> wait() const;
  // The same without waiting: nothing while the prompt is still open. The answer is
  // handed out once; asked again, it reads as dismissed.
  std::optional<std::optional<std::size_t>> try_take() const;

 private:
  std::shared_ptr<Channel> channel_;
};

// Opens a modal prompt on `window`: it covers the window, takes the pointer and the
// keys (Enter chooses the highlighted answer, ← → Tab move between answers, Escape
// dismisses), and gives the focus back when answered. Refused when the request offers
// no answer, or when the window already shows a prompt.
//
//   auto answer = prompt(window, {PromptLevel::Warning, "Save the changes to a.rs?", {},
//                                 {"Save", "Don't save", "Cancel"}});
//   if (answer) std::optional<std::size_t> chosen = co_await answer->wait();
//
// The window's root view draws open prompts by placing `prompt_layer` as its last
// child; a prompt the window does not draw in its next frame counts as dismissed.
kestrov_kernel::Result<PromptAnswer, WidgetError> prompt(toolkit::Window& window,
                                                         PromptRequest request);

// The window's open prompt over everything else; nothing when there is none.
toolkit::AnyElement prompt_layer(toolkit::Window& window, toolkit::App& app);

// Whether `window` shows a prompt.
bool has_prompt(toolkit::Window& window);

}  // namespace widgets

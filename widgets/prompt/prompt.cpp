#include "widgets/prompt/prompt.h"

#include "kernel/async/oneshot.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/theme/theme.h"

namespace widgets {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::div;
using toolkit::px;
using toolkit::Window;

using Chosen = std::optional<std::size_t>;

struct PromptAnswer::Channel {
  kestrov_kernel::OneshotReceiver<Chosen> receiver;
};

namespace {

struct OpenPrompt {
  PromptRequest request;
  kestrov_kernel::OneshotSender<Chosen> sender;
  toolkit::FocusHandle focus;
  std::optional<toolkit::FocusHandle> restore_focus;
  std::size_t highlighted = 0;
};

// The window's prompt lives in its element state: it is dropped (and so dismissed) when
// no frame draws it, and with the window.
struct PromptSlot {
  std::shared_ptr<OpenPrompt> open;
};

constexpr std::string_view PROMPT_KEY = "widgets:prompt";

PromptSlot& prompt_slot(Window& window) {
  return window.element_states().get<PromptSlot>(std::string(PROMPT_KEY),
                                                 [] { return PromptSlot{}; });
}

void finish(Window& window, Chosen chosen) {
  PromptSlot& slot = prompt_slot(window);
  std::shared_ptr<OpenPrompt> open = std::exchange(slot.open, nullptr);
  if (!open) return;
  if (open->restore_focus) {
    window.focus(*open->restore_focus);
  } else {
    window.blur();
  }
  window.refresh();
  (void)open->sender.send(chosen);  // a caller that stopped waiting does not need it
}

const char* level_icon(PromptLevel level) {
  switch (level) {
    case PromptLevel::Info:
      return "icons/info.svg";
    case PromptLevel::Warning:
      return "icons/triangle-alert.svg";
    case PromptLevel::Critical:
      return "icons/circle-alert.svg";
  }
  return "icons/info.svg";
}

// The status roles' strong colours; their `_text` roles are for text drawn on them.
toolkit::Hsla level_color(PromptLevel level, const ThemeColors& colors) {
  switch (level) {
    case PromptLevel::Info:
      return colors.info_background;
    case PromptLevel::Warning:
      return colors.warning_background;
    case PromptLevel::Critical:
      return colors.danger_background;
  }
  return colors.info_background;
}

// The keys of the prompt. It is modal: every key stops here.
void prompt_keys(const toolkit::Keystroke& key, Window& window, OpenPrompt& open) {
  window.stop_propagation();
  std::size_t count = open.request.answers.size();
  bool plain = !key.modifiers.control && !key.modifiers.alt && !key.modifiers.platform;
  if (!plain) return;
  if (key.key == "escape") {
    finish(window, std::nullopt);
  } else if (key.key == "enter" || key.key == "space") {
    finish(window, open.highlighted);
  } else if (key.key == "right" || (key.key == "tab" && !key.modifiers.shift)) {
    open.highlighted = (open.highlighted + 1) % count;
    window.refresh();
  } else if (key.key == "left" || (key.key == "tab" && key.modifiers.shift)) {
    open.highlighted = (open.highlighted + count - 1) % count;
    window.refresh();
  }
}

}  // namespace

boost::asio::awaitable<Chosen> PromptAnswer::wait() const {
  auto channel = channel_;
  auto answer = co_await channel->receiver.wait();
  co_return answer ? *answer : Chosen();
}

std::optional<Chosen> PromptAnswer::try_take() const {
  auto answer = channel_->receiver.try_recv();
  if (answer) return *answer;
  if (std::holds_alternative<kestrov_kernel::Empty>(answer.error())) return std::nullopt;
  return Chosen();  // the prompt went without an answer
}

kestrov_kernel::Result<PromptAnswer, WidgetError> prompt(Window& window, PromptRequest request) {
  if (request.answers.empty()) return std::unexpected(WidgetError::prompt_without_answers());
  PromptSlot& slot = prompt_slot(window);
  if (slot.open) return std::unexpected(WidgetError::prompt_already_open());
  auto [sender, receiver] = kestrov_kernel::make_oneshot<Chosen>();
  slot.open = std::make_shared<OpenPrompt>(
      OpenPrompt{std::move(request), std::move(sender), Window::focus_handle(), window.focused()});
  window.focus(slot.open->focus);
  window.refresh();
  return PromptAnswer(std::make_shared<PromptAnswer::Channel>(std::move(receiver)));
}

bool has_prompt(Window& window) {
  return prompt_slot(window).open != nullptr;
}

AnyElement prompt_layer(Window& window, App& app) {
  std::shared_ptr<OpenPrompt> open = prompt_slot(window).open;
  if (!open) return {};
  const Theme& look = theme(app);
  const ThemeColors& colors = look.colors;
  const PromptRequest& request = open->request;

  auto& answers = div().flex().flex_row().justify_end().gap(px(8));
  for (std::size_t i = 0; i < request.answers.size(); ++i) {
    bool lit = open->highlighted == i;
    answers.child(div()
                      .id({"prompt-answer", i})
                      .role(toolkit::Role::Button)
                      .flex()
                      .items_center()
                      .h(px(30))
                      .padding_x(px(14))
                      .rounded(px(look.radius))
                      .cursor_pointer()
                      .whitespace_nowrap()
                      .bg(lit ? colors.primary_button_background : colors.secondary_background)
                      .text_color(lit ? colors.primary_button_text : colors.secondary_text)
                      .hover([&](toolkit::StyleRefinement& s) {
                        s.bg(lit ? colors.primary_button_hover_background
                                 : colors.secondary_hover_background);
                      })
                      .on_click([open, i](const toolkit::ClickEvent&, Window& w, App&) {
                        if (prompt_slot(w).open == open) finish(w, i);
                      })
                      .child(request.answers[i]));
  }

  auto& text = div().flex().flex_col().gap(px(6)).flex_1().min_w(px(0));
  text.child(div().id("prompt-message").font_weight(600).text_size(px(15)).child(request.message));
  if (request.detail) {
    text.child(div()
                   .id("prompt-detail")
                   .text_size(px(13))
                   .text_color(colors.muted_text)
                   .child(*request.detail));
  }

  auto& dialog = div()
                     .id("prompt")
                     .role(toolkit::Role::Dialog)
                     .accessible_label(request.message)
                     .modal()
                     .key_context("Prompt")
                     .track_focus(open->focus)
                     .on_key_down([open](const toolkit::Keystroke& key, Window& w,
                                         App&) { prompt_keys(key, w, *open); },
                                  toolkit::DispatchPhase::Capture)
                     .flex()
                     .flex_col()
                     .gap(px(16))
                     .w(px(440))
                     .padding(px(20))
                     .rounded(px(look.radius_large))
                     .border(1)
                     .border_color(colors.border)
                     .bg(colors.popover_background)
                     .text_color(colors.popover_text)
                     .text_size(px(14))
                     .shadow({colors.shadow, {0, 8}, 32, 0})
                     .child(div()
                                .flex()
                                .flex_row()
                                .items_start()
                                .gap(px(12))
                                .child(toolkit::svg(level_icon(request.level))
                                           .id("prompt-icon")
                                           .size(px(20))
                                           .flex_none()
                                           .text_color(level_color(request.level, colors)))
                                .child(text))
                     .child(answers);

  toolkit::Size room = window.size();
  auto& backdrop = div()
                       .id("prompt-backdrop")
                       .w(px(room.width))
                       .h(px(room.height))
                       .flex_none()
                       .flex()
                       .items_center()
                       .justify_center()
                       .block_mouse()
                       .bg(colors.modal_backdrop)
                       .child(dialog);
  return toolkit::anchored().position({0, 0}).child(backdrop);
}

}  // namespace widgets

#include "app/workspace/composer/slash_popup_view.h"

#include <string>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/composer/popup_look.h"
#include "app/workspace/slash/slash_popup_texts.h"
#include "toolkit/app/app.h"
#include "toolkit/element/element_id.h"
#include "widgets/icons/icon.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::composer {

namespace {

using kit::palette_color;
using toolkit::px;
namespace entry = kit::entry;

constexpr std::size_t BRAND = entry::ACCENT_LIGHT;  // #3B5BFD / #6D8BFF

toolkit::Div& mono_name(std::string text, const toolkit::App& app) {
  return toolkit::div()
      .flex_none()
      .text_size(px(12.5f))
      .font_weight(600)
      .font_family(widgets::theme(app).mono_font_family)
      .text_color(palette_color(app, entry::TEXT))
      .child(std::move(text));
}

toolkit::Div& row_description(std::string_view text, std::size_t colour, const toolkit::App& app) {
  return toolkit::div()
      .flex_1()
      .min_w(px(0))
      .truncate()
      .text_size(px(12.5f))
      .text_color(palette_color(app, colour))
      .child(std::string(text));
}

toolkit::Div& command_row(const slash::SlashCommand& command, std::size_t row, bool selected,
                          const PopupRowHandlers& handlers, const toolkit::App& app) {
  toolkit::Div& element = popup_row(row, selected, palette_color(app, BRAND, 0.14f), handlers, app)
                              .id({"slash-opt", row});
  element.child(mono_name("/" + std::string(command.name), app));
  if (!command.arg_hint.empty()) {
    element.child(toolkit::div()
                      .flex_none()
                      .text_size(px(12.5f))
                      .text_color(palette_color(app, entry::MUTED_TEXT))
                      .child(std::string(command.arg_hint)));
  }
  element.child(
      row_description(slash::slash_command_description(command.name), entry::TEXT_GREY, app));
  return element;
}

toolkit::Div& skill_row(const desk::SkillEntry& skill, std::size_t row, bool selected,
                        const PopupRowHandlers& handlers, const toolkit::App& app) {
  toolkit::Div& element = popup_row(row, selected, palette_color(app, BRAND, 0.14f), handlers, app)
                              .id({"slash-skill", row});
  element
      .child(toolkit::div()
                 .flex_none()
                 .size(px(14))
                 .text_color(palette_color(app, BRAND))
                 .child(widgets::svg_icon("sparkles")))
      .child(mono_name(skill.name, app))
      .child(row_description(skill.description, entry::TEXT_GREY, app));
  return element;
}

}  // namespace

toolkit::Div& slash_popup(const SlashPopupView& view, const PopupRowHandlers& handlers,
                          const toolkit::App& app) {
  toolkit::Div& popup = popup_panel(2, app).id("composer-slash-popup");
  popup.child(popup_heading(app).padding_top(px(3)).padding_bottom(px(3)).child(
      std::string(slash::slash_popup_hint())));
  std::size_t row = 0;
  for (const slash::SlashCommand* command : view.commands) {
    popup.child(command_row(*command, row, row == view.selected, handlers, app));
    ++row;
  }
  if (view.skills.empty()) return popup;
  popup.child(popup_heading(app).child(std::string(slash::slash_skills_heading())));
  for (const desk::SkillEntry& skill : view.skills) {
    popup.child(skill_row(skill, row, row == view.selected, handlers, app));
    ++row;
  }
  return popup;
}

}  // namespace kestrov_ide::workspace::composer

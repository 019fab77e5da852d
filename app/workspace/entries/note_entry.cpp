// A card a slash command writes into the conversation: a progress line while the command
// works, then its final text in Markdown with a copy button.
#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/cards.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/shared_builders.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"
#include "toolkit/element/element.h"
#include "toolkit/element/wrapper_element.h"
#include "widgets/icons/icon.h"
#include "widgets/markdown/markdown_view.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

// The note's final text in Markdown, built when the frame lays it out (the view needs the
// app, which renderers only read).
class NoteBody : public toolkit::WrapperElement {
 public:
  NoteBody(std::string id, std::string_view text) : id_(std::move(id)), text_(text) {}

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override {
    widgets::MarkdownStyle style = widgets::MarkdownStyle::defaults(widgets::theme(cx.app()));
    style.text_size = 15;
    return widgets::markdown_view(std::string_view(id_), text_)
        .style(std::move(style))
        .render(cx.window(), cx.app());
  }

  std::string id_;
  std::string_view text_;  // the timeline's entry, alive through the frame
};

toolkit::AnyElement copy_note_button(const TimelineEntry& entry, const EntryBody::Note& note,
                                     const EntryContext& ctx) {
  auto copy_text = ctx.actions.copy_text;
  return kit::Btn::create(fmt::format("copy-note-{}", entry.key))
      .icon(widgets::IconName::Copy)
      .size(kit::BtnSize::Small)
      .variant(kit::BtnVariant::Ghost)
      .tooltip(tr("Sao chép ghi chú", "Copy the note"))
      .on_click([key = "note:" + entry.key, body = note.body, copy_text](
                    const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
        if (!copy_text) return;
        copy_text(key, body,
                  std::string(tr("Đã sao chép ghi chú vào clipboard.",
                                 "Copied the note to the clipboard.")),
                  app);
      });
}

}  // namespace

toolkit::AnyElement render_note_entry(const TimelineEntry& entry, const EntryBody::Note& note,
                                      const EntryContext& ctx, toolkit::Window&) {
  const bool dark = widgets::is_dark(ctx.app);
  const toolkit::Hsla accent = toolkit::rgb(dark ? 0xA9B8FF : 0x2A45D8);
  toolkit::Hsla border = entry_accent_color(ctx.app);
  border.a = 0.32f;

  toolkit::Div& header = toolkit::div()
                             .flex()
                             .flex_row()
                             .items_center()
                             .justify_between()
                             .gap(px(8))
                             .padding_x(px(12))
                             .padding_y(px(7))
                             .border_bottom(1)
                             .border_color(toolkit::rgb(dark ? 0x30323A : 0xE4E4E7))
                             .child(toolkit::div()
                                        .flex()
                                        .flex_row()
                                        .items_center()
                                        .gap(px(6))
                                        .text_color(accent)
                                        .text_size(px(12.5f))
                                        .font_weight(600)
                                        .child(toolkit::div().flex_none().size(px(14)).child(
                                            widgets::svg_icon("file-text")))
                                        .child(note.title));
  if (note.finished && !kestrov_kernel::trim_unicode(note.body).empty())
    header.child(copy_note_button(entry, note, ctx));

  toolkit::Div& body = toolkit::div().padding_x(px(14)).padding_y(px(10));
  if (note.finished)
    body.child(toolkit::frame_arena().make<NoteBody>(fmt::format("note-{}", entry.key), note.body));
  else
    body.text_size(px(13)).text_color(toolkit::rgb(dark ? 0xBABDC6 : 0x52525B)).child(note.body);

  return kit::card(ctx.app).border_color(border).child(header).child(body);
}

}  // namespace kestrov_ide::workspace::entries

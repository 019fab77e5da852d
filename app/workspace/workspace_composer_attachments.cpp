#include <cstddef>
#include <string>
#include <vector>

#include "app/kit/btn.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace {

using kestrov_kernel::tr;
using toolkit::px;

toolkit::AnyElement Workspace::render_composer_attachment(std::size_t index, toolkit::Window&,
                                                          Cx& cx) {
  const toolkit::App& app = cx.app();
  const ComposerAttachment& attachment = attachments_.at(index);
  return toolkit::div()
      .id(toolkit::ElementId("composer-att", index))
      .flex()
      .flex_row()
      .items_center()
      .gap(px(6))
      .h(px(26))
      .padding_left(px(8))
      .padding_right(px(2))
      .rounded(px(8))
      .bg(kit::palette_color(app, kit::entry::SOFT_GREY))
      .border(1)
      .border_color(kit::palette_color(app, kit::entry::TINT_GREY))
      .text_size(px(12.5f))
      .text_color(kit::palette_color(app, kit::entry::TEXT))
      .child(toolkit::svg("icons/paperclip.svg")
                 .size(px(13))
                 .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT)))
      .child(toolkit::div().max_w(px(220)).truncate().child(attachment.label))
      .child(kit::Btn::create("remove-attachment", index)
                 .size(kit::BtnSize::Small)
                 .variant(kit::BtnVariant::Ghost)
                 .icon(widgets::IconName::Close)
                 .tooltip(tr("Bỏ tệp này", "Remove this file"))
                 .on_click(cx.listener(
                     [index](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx& cx) {
                       if (index >= ws.attachments_.size()) return;
                       ws.attachments_.erase(ws.attachments_.begin() +
                                             static_cast<std::ptrdiff_t>(index));
                       cx.notify();
                     })));
}

}  // namespace kestrov_ide::workspace

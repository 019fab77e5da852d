#include "testing/workspace_shots/session_parts_page.h"

#include <string>
#include <vector>

#include "app/kit/btn.h"
#include "app/kit/cards.h"
#include "app/kit/palette.h"
#include "app/workspace/banners/harness_onboarding.h"
#include "app/workspace/banners/session_banners.h"
#include "app/workspace/composer/editing_bars.h"
#include "app/workspace/guides/plan_strip.h"
#include "kernel/bilingual.h"

namespace kestrov_workspace_shots {
namespace {

using kestrov_ide_engine::timeline::PlanStep;
using kestrov_kernel::tr;
using toolkit::px;
namespace banners = kestrov_ide::workspace::banners;
namespace composer = kestrov_ide::workspace::composer;
namespace guides = kestrov_ide::workspace::guides;
namespace kit = kestrov_ide::kit;

toolkit::AnyElement banner_stack(toolkit::App& app) {
  kestrov_ide::workspace::remote::RemoteTarget target{.name = "Studio", .link_error = "signed out"};
  return toolkit::div()
      .flex()
      .flex_col()
      .child(banners::remote_banner(banners::remote_control_status_text(2), {}, app))
      .child(banners::control_banner(banners::control_banner_line(target), {}, app))
      .child(banners::core_banner(
          *banners::core_banner_line(kestrov_ide_engine::api::CoreStatus::Failed{
              kestrov_ide_engine::api::CoreFailureKind::Spawn, "the pipes closed"}),
          {}, app));
}

PlanStep step(std::string_view vi, std::string_view en, std::uint8_t status) {
  return {std::string(tr(vi, en)), status};
}

toolkit::AnyElement plan(toolkit::App& app, bool awaiting_user) {
  guides::PlanStripInputs inputs{
      .steps = {step("Đọc mã", "Read the code", 2),
                step("Sửa **lỗi** trong `main.cpp`", "Fix the **bug** in `main.cpp`", 1),
                step("Chạy thử", "Run the tests", 0),
                step("Viết ghi chú phát hành", "Write the release note", 0)},
      .awaiting_user = awaiting_user,
      .expanded = !awaiting_user};
  return guides::plan_strip(inputs, {}, app);
}

toolkit::AnyElement mode_bars(toolkit::App& app) {
  return toolkit::div()
      .flex()
      .flex_col()
      .gap(px(6))
      .padding(px(12))
      .child(composer::editing_bar(tr("sửa lại \"tiêu đề\"", "rewrite the \"title\""), {}, app))
      .child(composer::voice_bar(*composer::voice_bar_look(true, false, 7), {}, app))
      .child(composer::voice_bar(*composer::voice_bar_look(false, true, 0), {}, app));
}

}  // namespace

toolkit::AnyElement session_parts_page(toolkit::Window&, toolkit::App& app) {
  toolkit::Div& left = toolkit::div()
                           .flex()
                           .flex_col()
                           .w(px(620))
                           .bg(kit::palette_color(app, 2))
                           .child(banner_stack(app))
                           .child(plan(app, false))
                           .child(plan(app, true))
                           .child(mode_bars(app));
  toolkit::Div& section =
      kit::card(app).padding(px(16)).child(kit::Btn::create("harness-setup")
                                               .variant(kit::BtnVariant::Primary)
                                               .label(tr("Cài đặt Roverar", "Set up Roverar")));
  return toolkit::div()
      .size_full()
      .flex()
      .flex_row()
      .bg(kit::palette_color(app, 0))
      .text_color(kit::palette_color(app, 7))
      .child(left)
      .child(banners::harness_onboarding(section, app));
}

}  // namespace kestrov_workspace_shots

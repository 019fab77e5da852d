// The chips of the composer's toolbar: attach, account, agent mode, model and effort, the
// Chat AI tools, and the folder, place and engine of a new agent session.

#include "app/workspace/workspace_composer_chips.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/kit/btn.h"
#include "app/kit/logos/model_logo.h"
#include "app/kit/menu_triggers.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/text_helpers.h"
#include "app/workspace/agent_mode.h"
#include "app/workspace/composer/chip_texts.h"
#include "app/workspace/composer/paste_hint.h"
#include "engine/protocol/models.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "toolkit/window/window.h"
#include "widgets/icons/icon.h"
#include "widgets/menu/dropdown_menu.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::composer_chips {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;
using toolkit::px;

constexpr float CHIP_HEIGHT = 28;
constexpr float ICON_SIZE = 14;
constexpr float MODE_LABEL_LIMIT = 220;
// Density levels at which chips give up their labels.
constexpr std::uint8_t FIRST_COLLAPSE = 1;
constexpr std::uint8_t LATER_COLLAPSE = 2;
constexpr std::uint8_t EFFORT_COMPACT = 3;
constexpr std::uint8_t MODEL_NAME_HIDDEN = 4;

std::uint8_t level(const Workspace& ws) {
  return ws.composer_density_.level;
}

// The caller's part of a chip: its size, radius and hover.
toolkit::Div& chip_base(toolkit::ElementId id, const toolkit::App& app) {
  return toolkit::div()
      .id(std::move(id))
      .flex()
      .flex_row()
      .items_center()
      .gap(px(6))
      .h(px(CHIP_HEIGHT))
      .rounded(px(CHIP_HEIGHT / 2))
      .flex_shrink_0()
      .cursor_pointer()
      .hover([fill = kit::palette_color(app, kit::entry::SOFT_GREY)](
                 toolkit::StyleRefinement& hover) { hover.bg(fill); });
}

toolkit::Svg& chip_icon(std::string_view path, toolkit::Hsla color) {
  return toolkit::svg(path).size(px(ICON_SIZE)).text_color(color);
}

toolkit::Svg& chip_icon(std::string_view path) {
  return toolkit::svg(path).size(px(ICON_SIZE));
}

// Runs `f(ws, cx)` on the Workspace behind `self`; nothing once it is gone.
template <class F>
widgets::MenuHandler on_workspace(toolkit::WeakEntity<Workspace> self, F f) {
  return [self, f = std::move(f)](toolkit::Window& window, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) {
      f(ws, window, cx);
      cx.notify();
    });
  };
}

toolkit::ClickHandler on_click_workspace(toolkit::WeakEntity<Workspace> self,
                                         std::function<void(Workspace&, toolkit::Window&, Cx&)> f) {
  return [self, f = std::move(f)](const toolkit::ClickEvent&, toolkit::Window& window,
                                  toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) {
      f(ws, window, cx);
      cx.notify();
    });
  };
}

bool new_agent_session(const Workspace& ws) {
  return ws.engine_kind_ != EngineKind::Chat && !ws.composer_remote_link() &&
         !ws.session_has_messages();
}

// The tile of one agent mode in its menu: the icon, the label over the description.
toolkit::AnyElement agent_mode_row(settings::SessionMode mode, settings::SessionMode current,
                                   const toolkit::App& app) {
  toolkit::Hsla tint =
      kit::palette_color(app, mode == current ? kit::entry::ACCENT_LIGHT : kit::entry::TEXT_GREY);
  toolkit::Div& tile = toolkit::div()
                           .flex()
                           .items_center()
                           .justify_center()
                           .size(px(34))
                           .rounded(px(8))
                           .flex_shrink_0()
                           .bg(kit::palette_color(app, kit::entry::SOFT_GREY))
                           .text_color(tint)
                           .child(agent_mode_icon(mode, app).size(px(16)));
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .gap(px(12))
      .w(px(330))
      .padding_y(px(6))
      .child(tile)
      .child(toolkit::div()
                 .flex()
                 .flex_col()
                 .flex_1()
                 .min_w(px(0))
                 .child(toolkit::div().text_size(px(14)).font_weight(500).child(
                     std::string(agent_mode_label(mode))))
                 .child(toolkit::div()
                            .text_size(px(12.5f))
                            .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                            .child(std::string(agent_mode_description(mode)))));
}

std::optional<std::size_t> account_index(const Workspace& ws, const std::string& id) {
  const auto& accounts = ws.ui_state_.accounts;
  auto it = std::ranges::find_if(accounts, [&](const auto& a) { return a.id == id; });
  if (it == accounts.end()) return std::nullopt;
  return static_cast<std::size_t>(it - accounts.begin());
}

toolkit::Div& account_dot(std::optional<std::size_t> index) {
  return toolkit::div().size(px(8)).rounded_full().flex_shrink_0().bg(
      kit::rgb_to_hsla(composer::account_color(index)));
}

}  // namespace

bool models_loading(const Workspace& ws) {
  if (ws.current_model(ws.engine_kind_)) return false;
  if (auto it = ws.models_loading_.find(ws.engine_kind_);
      it != ws.models_loading_.end() && it->second)
    return true;
  return ws.engine_kind_ == EngineKind::Core && ws.core_status_ &&
         ws.core_status_->get_if<kestrov_ide_engine::api::CoreStatus::Starting>() != nullptr;
}

std::string model_label(const Workspace& ws, const ChatAreaValues& values) {
  if (models_loading(ws)) return std::string(composer::models_loading_label());
  std::optional<std::string> chosen;
  if (auto it = ws.chosen_models_.find(ws.engine_kind_); it != ws.chosen_models_.end())
    chosen = it->second;
  return composer::model_chip_label(values.model_name, chosen);
}

std::optional<std::string> effort_chip_label(const Workspace& ws) {
  const auto* model = ws.current_model(ws.engine_kind_);
  if (!model || model->efforts.empty()) return std::nullopt;
  return composer::effort_label(ws.effective_effort(ws.engine_kind_));
}

toolkit::AnyElement attach_button(Workspace& ws, toolkit::Window& window, Cx& cx) {
  const bool chat = ws.engine_kind_ == EngineKind::Chat;
  const std::string key = composer::paste_key_label(cx.app().keymap());
  const std::string tooltip = composer::attach_button_tooltip(key);
  const bool labelled = chat && level(ws) < LATER_COLLAPSE;
  auto face = [chat, labelled, tooltip]() -> toolkit::AnyElement {
    kit::Btn& button = kit::Btn::create("composer-attach")
                           .size(kit::BtnSize::Medium)
                           .variant(kit::BtnVariant::Ghost)
                           .icon(toolkit::svg("icons/paperclip.svg"))
                           .tooltip(tooltip);
    button.rounded_full();
    if (chat) button.h(px(26));
    if (labelled) {
      button.label(tr("Đính kèm", "Attach"));
      button.text_size(px(12.5f)).padding_x(px(7));
    }
    return button;
  };
  auto self = cx.weak_entity();
  return widgets::DropdownMenu("composer-attach-menu")
      .trigger(widgets::plain_trigger(std::move(face)))
      .menu([self, key](widgets::PopupMenu menu, toolkit::Window&, toolkit::App&) {
        // Images come through the same chooser as any file.
        auto choose = on_workspace(
            self, [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.prompt_attach_files(cx); });
        return menu
            .item(widgets::MenuItem(std::string(tr("Đính kèm file từ máy…", "Attach files…")))
                      .icon("icons/file.svg")
                      .on_click(choose))
            .item(widgets::MenuItem(std::string(tr("Đính kèm hình ảnh…", "Attach images…")))
                      .icon("icons/image.svg")
                      .on_click(choose))
            .item(widgets::MenuItem(composer::paste_image_entry_text(key))
                      .on_click(on_workspace(self, [](Workspace& ws, toolkit::Window&, Cx& cx) {
                        ws.paste_clipboard_image(true, cx);
                      })));
      })
      .render(window, cx.app());
}

toolkit::AnyElement account_chip(Workspace& ws, toolkit::Window& window, Cx& cx) {
  const auto& accounts = ws.ui_state_.accounts;
  if (accounts.size() < 2 || ws.current_session_ || ws.engine_kind_ == EngineKind::Chat) return {};
  const std::optional<std::size_t> index = account_index(ws, ws.ui_state_.account);
  const std::string label = index ? composer::account_label(accounts, *index) : std::string();
  const bool labelled = level(ws) < LATER_COLLAPSE;
  const toolkit::App& app = cx.app();
  kit::ComposerChip chip(
      chip_base("account", app)
          .tooltip(widgets::tooltip_text(composer::account_chip_tooltip(label, labelled))),
      label);
  chip.leading(account_dot(index)).icon_only(!labelled);
  auto self = cx.weak_entity();
  return widgets::DropdownMenu("account-menu")
      .anchor(toolkit::Corner::BottomLeft)
      .trigger(widgets::selectable_trigger(std::move(chip)))
      .menu([self, accounts, active = ws.ui_state_.account](widgets::PopupMenu menu,
                                                            toolkit::Window&, toolkit::App&) {
        for (std::size_t i = 0; i < accounts.size(); ++i) {
          const std::string id = accounts[i].id;
          const std::string label = composer::account_label(accounts, i);
          menu.item(widgets::MenuItem::custom([i, label](toolkit::Window&, toolkit::App&) {
                      return toolkit::AnyElement(toolkit::div()
                                                     .flex()
                                                     .flex_row()
                                                     .items_center()
                                                     .gap(px(8))
                                                     .child(account_dot(i))
                                                     .child(label));
                    })
                        .checked(id == active)
                        .on_click(on_workspace(self, [id](Workspace& ws, toolkit::Window&, Cx& cx) {
                          ws.choose_session_account(id, cx);
                        })));
        }
        return menu;
      })
      .render(window, cx.app());
}

toolkit::AnyElement agent_mode_chip(Workspace& ws, toolkit::Window& window, Cx& cx) {
  if (ws.engine_kind_ != EngineKind::Core || ws.composer_remote_link()) return {};
  const settings::SessionMode mode = ws.session_mode_;
  const bool labelled = level(ws) < FIRST_COLLAPSE;
  const toolkit::App& app = cx.app();
  kit::ComposerChip chip(
      chip_base("agent-mode", app)
          .tooltip(widgets::tooltip_text(agent_mode_chip_tooltip(mode, labelled))),
      agent_mode_label(mode));
  chip.leading(agent_mode_icon(mode, app).size(px(ICON_SIZE)))
      .prefix(agent_mode_caption())
      .max_label_width(MODE_LABEL_LIMIT)
      .icon_only(!labelled);
  auto self = cx.weak_entity();
  return widgets::DropdownMenu("agent-mode-menu")
      .anchor(toolkit::Corner::BottomLeft)
      .trigger(widgets::selectable_trigger(std::move(chip)))
      .menu([self, mode](widgets::PopupMenu menu, toolkit::Window&, toolkit::App&) {
        for (settings::SessionMode row : AGENT_MODES) {
          menu.item(widgets::MenuItem::custom([row, mode](toolkit::Window&, toolkit::App& app) {
                      return agent_mode_row(row, mode, app);
                    })
                        .checked(row == mode)
                        .on_click(on_workspace(
                            self, [row](Workspace& ws, toolkit::Window& window, Cx& cx) {
                              ws.confirm_full_access(row, window, cx);
                            })));
        }
        return menu;
      })
      .render(window, cx.app());
}

toolkit::AnyElement model_chip(Workspace& ws, const ChatAreaValues& values, toolkit::Window& window,
                               Cx& cx) {
  const toolkit::App& app = cx.app();
  if (models_loading(ws)) {
    return toolkit::div()
        .id("composer-model-loading")
        .flex()
        .items_center()
        .h(px(CHIP_HEIGHT))
        .padding_x(px(10))
        .rounded_full()
        .flex_shrink_0()
        .bg(kit::palette_color(app, kit::entry::SOFT_GREY))
        .text_size(px(12.5f))
        .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
        .child(std::string(composer::models_loading_label()));
  }
  const auto* model = ws.current_model(ws.engine_kind_);
  const std::string full = model_label(ws, values);
  const bool hidden = level(ws) >= MODEL_NAME_HIDDEN;
  const std::string shown =
      composer::truncate_label_to_width(full, ws.composer_density_.model_label_width);
  toolkit::Div& base = chip_base("model-chip", app);
  if (hidden || shown != full) base.tooltip(widgets::tooltip_text(full));
  kit::ComposerChip chip(base, shown);
  chip.leading(model ? kit::model_logo(model->id, static_cast<int>(ICON_SIZE), app)
                     : toolkit::AnyElement(chip_icon("icons/sparkles.svg")))
      .prefix("Model")
      .icon_only(hidden);
  // The catalogue as a plain list until the model picker comes.
  std::vector<std::pair<std::string, std::string>> models;
  if (auto it = ws.model_catalogues_.find(ws.engine_kind_); it != ws.model_catalogues_.end()) {
    for (const auto& record : it->second) models.emplace_back(record.id, record.display_name);
  }
  const std::string current = model ? model->id : std::string();
  auto self = cx.weak_entity();
  return widgets::DropdownMenu("model-picker")
      .anchor(toolkit::Corner::BottomLeft)
      .trigger(widgets::selectable_trigger(std::move(chip)))
      .menu([self, models, current](widgets::PopupMenu menu, toolkit::Window&, toolkit::App&) {
        for (const auto& [id, name] : models) {
          menu.item(widgets::MenuItem(name)
                        .checked(id == current)
                        .on_click(on_workspace(
                            self, [id](Workspace& ws, toolkit::Window& window, Cx& cx) {
                              ws.confirm_model_switch(id, window, cx);
                            })));
        }
        return menu;
      })
      .render(window, cx.app());
}

toolkit::AnyElement effort_chip(Workspace& ws, toolkit::Window& window, Cx& cx) {
  const std::optional<std::string> label = effort_chip_label(ws);
  if (!label) return {};
  const auto* model = ws.current_model(ws.engine_kind_);
  const toolkit::App& app = cx.app();
  const bool compact = level(ws) >= EFFORT_COMPACT;
  toolkit::Div& base = chip_base("effort-chip", app);
  if (compact) base.tooltip(widgets::tooltip_text(*label));
  kit::ComposerChip chip(base, *label);
  chip.leading(chip_icon("icons/brain.svg")).prefix(tr("Suy nghĩ", "Thinking")).icon_only(compact);
  const std::vector<std::string> efforts = model->efforts;
  const std::optional<std::string> current = ws.effective_effort(ws.engine_kind_);
  auto self = cx.weak_entity();
  const EngineKind kind = ws.engine_kind_;
  // Opening the levels reloads a model list that was last asked for long ago.
  return toolkit::div()
      .flex_none()
      .on_mouse_down(toolkit::MouseButton::Left,
                     [self, kind](const toolkit::MouseEvent&, toolkit::Window&, toolkit::App& app) {
                       (void)self.update(app, [&](Workspace& ws, Cx& cx) {
                         ws.refresh_models_if_stale(kind, cx);
                       });
                     })
      .child(widgets::DropdownMenu("effort-picker")
                 .anchor(toolkit::Corner::BottomLeft)
                 .trigger(widgets::selectable_trigger(std::move(chip)))
                 .menu([self, efforts, current](widgets::PopupMenu menu, toolkit::Window&,
                                                toolkit::App&) {
                   for (const std::string& effort : efforts) {
                     menu.item(widgets::MenuItem(composer::effort_label(effort))
                                   .checked(current == effort)
                                   .on_click(on_workspace(
                                       self, [effort](Workspace& ws, toolkit::Window&, Cx& cx) {
                                         ws.choose_effort(effort, cx);
                                       })));
                   }
                   return menu;
                 })
                 .render(window, cx.app()));
}

toolkit::AnyElement chat_tools(Workspace& ws, toolkit::Window&, Cx& cx) {
  if (ws.engine_kind_ != EngineKind::Chat) return {};
  const bool labelled = level(ws) < LATER_COLLAPSE;
  auto self = cx.weak_entity();
  auto tool = [&](std::string_view id, std::string_view icon, std::string_view label,
                  std::string_view tooltip, bool highlighted,
                  std::function<void(Workspace&, toolkit::Window&, Cx&)> act) -> kit::Btn& {
    kit::Btn& button = kit::Btn::create(id)
                           .size(kit::BtnSize::Medium)
                           .variant(highlighted ? kit::BtnVariant::Soft : kit::BtnVariant::Ghost)
                           .icon(toolkit::svg(icon))
                           .tooltip(tooltip)
                           .on_click(on_click_workspace(self, std::move(act)));
    button.h(px(26));
    if (labelled) {
      button.label(label);
      button.text_size(px(12.5f)).padding_x(px(7));
    }
    return button;
  };
  auto later = [](Workspace& ws, toolkit::Window&, Cx& cx) { ws.show_not_available_yet(cx); };
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .gap(px(2))
      .child(tool("composer-web-search", "icons/globe.svg", tr("Tìm trên web", "Web search"),
                  tr("Bật/tắt Tìm kiếm web cho lượt hỏi này", "Toggle Web Search for this turn"),
                  ws.ui_state_.chat_web_search,
                  [](Workspace& ws, toolkit::Window&, Cx&) {
                    ws.ui_state_.chat_web_search = !ws.ui_state_.chat_web_search;
                    ws.ui_state_.save();
                  }))
      // The tools and prompt panels of Chat AI come with their own part.
      .child(tool("composer-chat-tools", "icons/blocks.svg", tr("Công cụ", "Tools"),
                  tr("Công cụ & MCP plugins (0 đang bật)", "Tools & MCP plugins (0 active)"), false,
                  later))
      .child(tool("composer-presets", "icons/bookmark.svg", tr("Mẫu câu hỏi", "Prompts"),
                  tr("Mẫu câu hỏi nhanh (Prompt Presets)", "Prompt presets"), false, later));
}

toolkit::AnyElement new_session_group(Workspace& ws, toolkit::Window& window, Cx& cx) {
  if (!new_agent_session(ws)) return {};
  const toolkit::App& app = cx.app();
  const toolkit::Hsla brand = kit::palette_color(app, kit::entry::ACCENT_LIGHT);
  const toolkit::Hsla muted = kit::palette_color(app, kit::entry::MUTED_TEXT);
  const std::uint8_t at = level(ws);
  auto self = cx.weak_entity();
  toolkit::Div& group = toolkit::div().flex().flex_row().items_center().gap(px(2));

  // Folder.
  const std::optional<std::filesystem::path> home = kit::home_dir_env();
  const composer::FolderChipForm form = composer::folder_chip_form(ws.current_folder_, home);
  std::string folder_label;
  std::string folder_tooltip;
  toolkit::Svg* folder_icon = nullptr;
  if (form == composer::FolderChipForm::NoFolder) {
    folder_label = std::string(composer::choose_folder_label());
    folder_tooltip = std::string(composer::choose_folder_tooltip());
    folder_icon = &chip_icon("icons/folder-open.svg", brand);
  } else {
    folder_label = composer::folder_display_name(*ws.current_folder_, home);
    folder_tooltip = composer::abbreviate_home_path(*ws.current_folder_, home);
    folder_icon =
        &chip_icon(form == composer::FolderChipForm::Home ? "icons/laptop.svg" : "icons/folder.svg",
                   form == composer::FolderChipForm::Home ? brand : muted);
  }
  toolkit::Div& folder_base =
      chip_base("folder-chip", app)
          .tooltip(widgets::tooltip_text(folder_tooltip))
          // The folder picker comes with the project folder's part.
          .on_click(on_click_workspace(self, [](Workspace& ws, toolkit::Window&, Cx& cx) {
            ws.show_not_available_yet(cx);
          }));
  if (form == composer::FolderChipForm::NoFolder) folder_base.text_color(brand);
  kit::ComposerChip folder(folder_base, folder_label);
  folder.leading(*folder_icon).icon_only(at >= LATER_COLLAPSE);
  group.child(std::move(folder).render(window, cx.app()));

  // Place, only in a git repository.
  if (desk::place_chip_shown({.session_has_messages = false,
                              .kind = ws.engine_kind_,
                              .remote_target = ws.composer_remote_link(),
                              .repo_root_known = ws.repo_root_.has_value()})) {
    const desk::RunPlace place = ws.new_session_place_;
    const bool labelled = at < FIRST_COLLAPSE;
    kit::ComposerChip chip(
        chip_base("place-chip", app)
            .tooltip(widgets::tooltip_text(desk::run_place_chip_tooltip(place, labelled))),
        desk::run_place_chip_label(place));
    chip.leading(desk::place_kind_icon(place)
                     .size(px(ICON_SIZE))
                     .text_color(kit::palette_color(app, desk::place_chip_icon_entry(place))))
        .icon_only(!labelled);
    group.child(widgets::DropdownMenu("place-menu")
                    .anchor(toolkit::Corner::BottomLeft)
                    .trigger(widgets::selectable_trigger(std::move(chip)))
                    .menu([self, place](widgets::PopupMenu menu, toolkit::Window&, toolkit::App&) {
                      for (desk::RunPlace row : desk::RUN_PLACES) {
                        menu.item(
                            widgets::MenuItem::custom([row](toolkit::Window&, toolkit::App& app) {
                              return toolkit::AnyElement(
                                  desk::place_choice_row(kit::current_palette(app), row));
                            })
                                .checked(row == place)
                                .on_click(on_workspace(
                                    self, [row](Workspace& ws, toolkit::Window&, Cx& cx) {
                                      ws.choose_run_place(row, cx);
                                    })));
                      }
                      return menu;
                    })
                    .render(window, cx.app()));
  }

  // Engine.
  const bool harness = ws.engine_kind_ == EngineKind::Harness;
  const bool lit = ws.both_cores_ || harness;
  const std::string_view engine_label = composer::engine_chip_label(ws.both_cores_, harness);
  const bool engine_labelled = at < FIRST_COLLAPSE;
  toolkit::Div& engine_base = chip_base("engine-chip", app)
                                  .tooltip(widgets::tooltip_text(composer::engine_chip_tooltip(
                                      engine_label, engine_labelled)));
  if (lit) engine_base.text_color(kit::palette_color(app, 18));
  kit::ComposerChip engine(engine_base, engine_label);
  engine
      .leading(chip_icon(
          ws.both_cores_ ? "icons/zap.svg" : (harness ? "icons/brain.svg" : "icons/sparkles.svg"),
          lit ? brand : muted))
      .icon_only(!engine_labelled);
  const bool git = ws.repo_root_.has_value();
  const EngineKind kind = ws.engine_kind_;
  const bool both = ws.both_cores_;
  group.child(
      widgets::DropdownMenu("engine-menu")
          .anchor(toolkit::Corner::BottomLeft)
          .trigger(widgets::selectable_trigger(std::move(engine)))
          .menu([self, git, kind, both](widgets::PopupMenu menu, toolkit::Window&, toolkit::App&) {
            auto toggle = [self](EngineKind target, bool on) {
              return on_workspace(self, [target, on](Workspace& ws, toolkit::Window&, Cx& cx) {
                ws.toggle_harness(target, on, cx);
              });
            };
            menu.item(widgets::MenuItem(
                          std::string(tr("Agent · Lõi tiêu chuẩn", "Agent · Standard core")))
                          .checked(kind == EngineKind::Core && !both)
                          .on_click(toggle(EngineKind::Core, false)))
                .item(widgets::MenuItem(
                          std::string(tr("Roverar · Tự kiểm chứng sâu (Đề xuất)",
                                         "Roverar · Deep self-verifying (Recommended)")))
                          .checked(kind == EngineKind::Harness && !both)
                          .on_click(toggle(EngineKind::Harness, false)))
                .item(widgets::MenuItem::separator())
                .item(widgets::MenuItem(
                          std::string(tr("Song song · Chạy đồng thời Agent + Roverar",
                                         "Parallel · Run Agent + Roverar simultaneously")))
                          .checked(both)
                          .on_click(toggle(EngineKind::Core, true)));
            if (git) {
              // Races come with the cores view.
              menu.item(
                  widgets::MenuItem(std::string(tr("Đua 2 lõi trên 2 Git worktree độc lập…",
                                                   "Race 2 cores on isolated Git worktrees…")))
                      .on_click(on_workspace(self, [](Workspace& ws, toolkit::Window&, Cx& cx) {
                        ws.show_not_available_yet(cx);
                      })));
            }
            return menu;
          })
          .render(window, cx.app()));
  return group;
}

}  // namespace kestrov_ide::workspace::composer_chips

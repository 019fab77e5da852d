#include "app/workspace/models/model_catalogue.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::protocol::ModelRecord;
using kestrov_kernel::tr;

const ModelRecord* current_model(const std::vector<ModelRecord>& catalogue,
                                 const std::string* chosen_id) {
  if (catalogue.empty()) return nullptr;
  if (chosen_id) {
    for (const ModelRecord& model : catalogue) {
      if (model.id == *chosen_id) return &model;
    }
  }
  for (const ModelRecord& model : catalogue) {
    if (model.is_default) return &model;
  }
  return &catalogue.front();
}

std::string model_name(const std::vector<ModelRecord>& catalogue, const std::string& id) {
  for (const ModelRecord& model : catalogue) {
    if (model.id == id) return model.display_name;
  }
  return id;
}

CatalogueRetry next_catalogue_retry(std::uint8_t& stage, bool core_thread_live) {
  switch (stage) {
    case 0:
      stage = 1;
      return CatalogueRetry::DelayedReload;
    case 1:
      if (core_thread_live) return CatalogueRetry::Nothing;
      stage = 2;
      return CatalogueRetry::CoreRefresh;
    default:
      return CatalogueRetry::Nothing;
  }
}

std::string model_switch_title() {
  return std::string(tr("Đổi model khi AI đang phản hồi?", "Switch model while AI is responding?"));
}

std::string model_switch_message(const std::string& current_name, const std::string& new_name) {
  // The English text names the current model twice; the extra argument is unused in
  // Vietnamese.
  return fmt::format(fmt::runtime(tr("Phiên này đang chạy với {}. Bạn muốn chuyển sang {} ngay "
                                     "cho bước kế tiếp, dừng lượt hiện tại rồi đổi, hay giữ "
                                     "nguyên?",
                                     "This turn is running with {}. Apply {} live on the next "
                                     "step, stop the current turn and switch, or keep {}?")),
                     current_name, new_name, current_name);
}

std::vector<std::string> model_switch_answers() {
  return {std::string(tr("Áp dụng ngay", "Apply now")),
          std::string(tr("Dừng lượt này & đổi", "Stop turn & switch")),
          std::string(tr("Hủy", "Cancel"))};
}

std::string model_switched_notice(const std::string& name) {
  return fmt::format(
      fmt::runtime(tr("Đã chuyển sang {} (áp dụng ngay).", "Switched to {} (applied live).")),
      name);
}

}  // namespace kestrov_ide::workspace

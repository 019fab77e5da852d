#include "widgets/editor/editor_styler.h"

namespace widgets {
namespace {

class PlainStyler final : public EditorStyler {
 public:
  void edited(const input::TextChange&, const std::string&) override {}
  std::vector<StyledSpan> spans(std::size_t, std::size_t, bool) override { return {}; }
};

}  // namespace

std::unique_ptr<EditorStyler> plain_styler() {
  return std::make_unique<PlainStyler>();
}

}  // namespace widgets

#include "toolkit/element/leaf_elements.h"

#include <string>

namespace toolkit {

Svg& svg(std::string_view path) {
  return frame_arena().make<Svg>(frame_arena().copy(path));
}

Img& img(std::string_view path) {
  return frame_arena().make<Img>(frame_arena().copy(path), true);
}

Img& img_file(std::string_view path) {
  return frame_arena().make<Img>(frame_arena().copy(path), false);
}

void Svg::paint_content(FrameContext& cx) {
  cx.display_list().push(SvgItem{bounds_, std::string(path_), text_style_->color, transform_});
}

void Img::paint_content(FrameContext& cx) {
  cx.display_list().push(ImageItem{bounds_, std::string(source_), asset_, fit_,
                                   style_.resolved_radii(bounds_.size, cx.rem_size())});
}

}  // namespace toolkit

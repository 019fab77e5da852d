#include "toolkit/element/element_id.h"

namespace toolkit {

void ElementId::append_to(std::string& out) const {
  out += name;
  if (index) {
    out += '#';
    out += std::to_string(*index);
  }
}

}  // namespace toolkit

#include "widgets/icons/logged_once.h"

#include <mutex>
#include <set>
#include <string>

namespace widgets {

bool first_time(std::string_view message) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> seen;
  std::lock_guard lock(mutex);
  if (seen.contains(message)) return false;
  seen.emplace(message);
  return true;
}

}  // namespace widgets

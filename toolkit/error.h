#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Why an operation of the application model did not happen. The texts are the
// ones callers match on and log.
struct AppError {
  std::string text;

  static AppError entity_released() { return {"entity released"}; }
  static AppError app_released() { return {"app was released before async operation completed"}; }
  static AppError window_not_found() { return {"window not found"}; }
  static AppError no_current_window() { return {"entity has no current window"}; }
  static AppError app_quitting() { return {"app is quitting"}; }

  friend bool operator==(const AppError&, const AppError&) = default;
};

}  // namespace toolkit

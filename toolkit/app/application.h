#pragma once

#include <functional>
#include <memory>

#include "toolkit/app/app.h"

namespace toolkit {

// Creates the app on a platform and runs its event loop:
//
//   Application(platform).with_assets(assets).run([](App& cx) { ... open windows ... });
class Application {
 public:
  explicit Application(std::shared_ptr<Platform> platform);

  Application& with_assets(std::shared_ptr<AssetSource> assets);
  Application& with_background_threads(std::size_t threads);
  Application& with_quit_timeout(Duration timeout);

  // Runs `on_launch(App&)` once the platform is up, then the event loop until the
  // app quits. Returns when it has.
  void run(std::move_only_function<void(App&)> on_launch);

 private:
  AppOptions options_;
};

}  // namespace toolkit

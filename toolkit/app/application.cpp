#include "toolkit/app/application.h"

namespace toolkit {

Application::Application(std::shared_ptr<Platform> platform) {
  options_.platform = std::move(platform);
}

Application& Application::with_assets(std::shared_ptr<AssetSource> assets) {
  options_.assets = std::move(assets);
  return *this;
}

Application& Application::with_background_threads(std::size_t threads) {
  options_.background_threads = threads;
  return *this;
}

Application& Application::with_quit_timeout(Duration timeout) {
  options_.quit_timeout = timeout;
  return *this;
}

void Application::run(std::move_only_function<void(App&)> on_launch) {
  auto platform = options_.platform;
  auto app = App::create(options_);
  platform->run(app->dispatcher(), [&] { app->update([&](App& cx) { on_launch(cx); }); });
}

}  // namespace toolkit

#include "app/workspace/desktop_open.h"

#include <utility>

#include "app/workspace/sign_in/browser_opener.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

void open_checked_address(std::string address, toolkit::Context<Workspace>& cx) {
  cx.spawn([address = std::move(address)](toolkit::WeakEntity<Workspace> self,
                                          toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      auto job = acx.background_spawn([address] { return sign_in::open_in_browser(address); });
      auto opened = co_await job.join();
      if (!opened || *opened) co_return;
      (void)self.update(acx, [&](Workspace& ws, Workspace::Cx& cx) {
        ws.show_notice(2, std::move(opened->error().text), cx);
      });
    }).detach();
}

}  // namespace kestrov_ide::workspace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/testing_ready_workspace.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {
namespace {

using events::RemoteView;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineEvent;

class WorkspaceRemoteControlTest : public testing::ReadyWorkspaceTest {
 protected:
  std::vector<std::string> log_messages() {
    return get([](Workspace& ws, Workspace::Cx&) {
      std::vector<std::string> messages;
      for (const auto& entry : ws.remote_log_) messages.push_back(entry.message);
      return messages;
    });
  }
  std::vector<std::string> client_ids() {
    return get([](Workspace& ws, Workspace::Cx&) {
      std::vector<std::string> ids;
      for (const auto& client : ws.remote_clients_) ids.push_back(client.client_id);
      return ids;
    });
  }
};

// The core comes up connected: its clients are listed; one is removed and the list read
// again; switching off fails and leaves the state.
TEST_F(WorkspaceRemoteControlTest, StatusReadWhenTheCoreIsReadyThenClientsThroughTheCore) {
  make_core({
      testing::HANDSHAKE,
      R"({"recv": {"method": "remoteControl/status/read"}, "as": "status"})",
      R"({"answer": "status", "result": {"status": "connected", "environmentId": " env-1 "}})",
      R"({"recv": {"method": "remoteControl/client/list", "params": {"environmentId": "env-1", "order": "desc"}}, "as": "list1"})",
      R"({"answer": "list1", "result": {"data": [{"clientId": "c1", "displayName": "Laptop"}, {"displayName": "no id"}, {"clientId": "c2", "displayName": "Phone"}]}})",
      R"({"recv": {"method": "remoteControl/client/revoke", "params": {"environmentId": "env-1", "clientId": "c1"}}, "as": "revoke"})",
      R"({"answer": "revoke", "result": {}})",
      R"({"recv": {"method": "remoteControl/client/list"}, "as": "list2"})",
      R"({"answer": "list2", "result": {"data": [{"clientId": "c2", "displayName": "Phone"}]}})",
      R"({"recv": {"method": "remoteControl/disable", "params": {"ephemeral": true}}, "as": "off"})",
      R"({"answer": "off", "error": {"code": -32000, "message": "relay is down"}})",
      testing::CORE_WAITS_FOR_EVER,
  });
  open();
  ASSERT_TRUE(app_.run_until([&] { return client_ids().size() == 2; }));
  EXPECT_EQ(client_ids(), (std::vector<std::string>{"c1", "c2"}));
  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.remote_view_, RemoteView::Connected);
    EXPECT_EQ(ws.remote_environment_id_, "env-1");
    return 0;
  });
  EXPECT_EQ(log_messages(), (std::vector<std::string>{"Status: Connected"}));

  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.revoke_remote_client(ws.remote_clients_.front(), cx);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] { return client_ids().size() == 1; }));
  EXPECT_EQ(client_ids(), (std::vector<std::string>{"c2"}));
  EXPECT_EQ(log_messages(), (std::vector<std::string>{"Removed Laptop", "Status: Connected"}));

  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.set_remote_control(false, cx);
    EXPECT_TRUE(ws.remote_request_pending_);
    return 0;
  });
  ASSERT_TRUE(app_.run_until([&] {
    return get([](Workspace& ws, Workspace::Cx&) { return !ws.remote_request_pending_; });
  }));
  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_EQ(ws.notice_, (Notice{2, "Remote Control: relay is down"}));
    EXPECT_EQ(ws.remote_view_, RemoteView::Connected);
    EXPECT_EQ(ws.remote_clients_.size(), 1u);
    return 0;
  });
}

// Wanted on at start: the core is asked to switch it on instead of being asked its state;
// without a core the request fails in the UI's language.
TEST_F(WorkspaceRemoteControlTest, RemoteControlWantedOnIsSwitchedOnWhenTheCoreIsReady) {
  open();
  kestrov_kernel::UI_ENGLISH = false;
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.ui_state_.remote_on_start = true;
    ws.handle_engine_event(EngineEvent::CoreStatus{CoreStatus::Running{}}, cx);
    EXPECT_TRUE(ws.remote_control_on_);
    EXPECT_TRUE(ws.remote_request_pending_);
    return 0;
  });
  app_.run_until_parked();
  (void)with([](Workspace& ws, Workspace::Cx&) {
    EXPECT_FALSE(ws.remote_request_pending_);
    EXPECT_EQ(ws.notice_, (Notice{2, "Điều khiển từ xa: không có lõi cục bộ"}));
    return 0;
  });
}

TEST_F(WorkspaceRemoteControlTest, StateChangesAreLoggedOnceAndOffEndsThePairing) {
  open();
  auto offer_pairing = [&] {
    (void)with([](Workspace& ws, Workspace::Cx&) {
      ws.pairing_offer_ = remote::PairingOffer{"code", "link", std::nullopt, "soon", true};
      ws.pairing_in_progress_ = true;
      return 0;
    });
  };
  auto pairing = [&] {
    return get([](Workspace& ws, Workspace::Cx&) {
      return ws.pairing_offer_.has_value() || ws.pairing_in_progress_;
    });
  };
  auto set_state = [&](RemoteView state) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.set_remote_state(state, std::nullopt, cx);
      return 0;
    });
  };
  offer_pairing();
  set_state(RemoteView::Connecting);
  EXPECT_TRUE(pairing());
  set_state(RemoteView::Disabled);
  EXPECT_FALSE(pairing());
  offer_pairing();
  set_state(RemoteView::Disabled);
  EXPECT_FALSE(pairing());
  EXPECT_EQ(log_messages(),
            (std::vector<std::string>{"Status: Off", "Status: Connecting to the relay…"}));
  // Connected without a known environment: no client list is asked for.
  set_state(RemoteView::Connected);
  app_.run_until_parked();
  EXPECT_EQ(get([](Workspace& ws, Workspace::Cx&) { return ws.notice_; }), std::nullopt);
  // The core going away ends the panel's state.
  (void)with([](Workspace& ws, Workspace::Cx& cx) {
    ws.remote_clients_.push_back({"c1", "Laptop", "", "", "", ""});
    ws.handle_engine_event(EngineEvent::CoreStatus{CoreStatus::Restarting{}}, cx);
    EXPECT_EQ(ws.remote_view_, RemoteView::None);
    EXPECT_TRUE(ws.remote_clients_.empty());
    return 0;
  });
  EXPECT_EQ(log_messages().front(), "Status: Unknown (the core is not running)");
}

}  // namespace
}  // namespace kestrov_ide::workspace

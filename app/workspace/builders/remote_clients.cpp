#include "app/workspace/builders/remote_clients.h"

#include <algorithm>
#include <string_view>

#include "kernel/base64.h"

namespace kestrov_ide::workspace::builders {
namespace {

std::optional<LinkKey> decode_key(std::string_view text) {
  const std::optional<std::string> bytes = kestrov_kernel::base64_decode(text);
  if (!bytes || bytes->size() != LinkKey{}.size()) return std::nullopt;
  LinkKey key{};
  std::ranges::transform(*bytes, key.begin(), [](char c) { return static_cast<std::uint8_t>(c); });
  return key;
}

}  // namespace

std::string client_kind_label(const ClientRecord& client) {
  if (client.kind == "go") return "KESTROV Go";
  if (client.kind == "vscode") return "VS Code";
  if (client.kind == "cli") return "CLI";
  if (client.kind == "ide") return "Ruderuz";
  return client.name;
}

std::optional<PairedKeys> paired_computer_keys(const DeviceKeys& keys,
                                               const std::string& computer_id) {
  const std::optional<LinkKey> own = decode_key(keys.device_key);
  if (!own) return std::nullopt;
  const auto pin = keys.pinned_keys.find(computer_id);
  if (pin == keys.pinned_keys.end()) return std::nullopt;
  const std::optional<LinkKey> pinned = decode_key(pin->second);
  if (!pinned) return std::nullopt;
  return PairedKeys{*own, *pinned};
}

PairingDevice pairing_device_record(const ComputerDescription& computer) {
  return {computer.name, "linux", computer.app_version};
}

}  // namespace kestrov_ide::workspace::builders

/*
 * Scripts and inspects the HostBridge singleton on behalf of tests. It keeps no state of its own,
 * so instances alive at once share the same handlers and call log, and destroying one wipes both
 * for the others.
 */
#include "engine/platform/FakeHost.h"

namespace tl {

FakeHost::FakeHost() {
  HostBridge::getInstance().unregisterAll();
  HostBridge::getInstance().clearCallLog();
}

FakeHost::~FakeHost() {
  HostBridge::getInstance().unregisterAll();
  HostBridge::getInstance().clearCallLog();
}

void FakeHost::answer(const std::string& className, const std::string& method, const std::string& signature,
                      int value) {
  HostBridge::getInstance().registerMethod(className, method, signature,
                                           [value](const std::vector<int>&) { return value; });
}

void FakeHost::handle(const std::string& className, const std::string& method, const std::string& signature,
                      HostBridge::Handler handler) {
  HostBridge::getInstance().registerMethod(className, method, signature, std::move(handler));
}

// Copies the matching entries, so the result stays valid after clearCalls() or after the bridge
// trims its log. Calls already dropped by that trimming are not found.
std::vector<HostCall> FakeHost::callsTo(const std::string& method) const {
  std::vector<HostCall> found;
  for (const auto& call : HostBridge::getInstance().getCallLog())
    if (call.method == method) found.push_back(call);
  return found;
}

std::vector<int> FakeHost::lastArgs(const std::string& method) const {
  auto calls = callsTo(method);
  return calls.empty() ? std::vector<int>{} : calls.back().args;
}

void FakeHost::clearCalls() { HostBridge::getInstance().clearCallLog(); }

}  // namespace tl

#pragma once
// A stand-in host for tests: answers chosen host methods with fixed values and reads back the calls made.
// While it lives it owns the HostBridge registrations; it starts and leaves them empty.
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace tl {

class FakeHost {
 public:
  FakeHost();
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // Registers a method that always answers `value` ("()I", "()Z": non-zero is true; "...V": ignored).
  void answer(const std::string& className, const std::string& method, const std::string& signature, int value);
  // Registers a method with its own behaviour.
  void handle(const std::string& className, const std::string& method, const std::string& signature,
              HostBridge::Handler handler);

  // The calls to `method` (any class and signature), oldest first.
  std::vector<HostCall> callsTo(const std::string& method) const;
  int callCount(const std::string& method) const { return static_cast<int>(callsTo(method).size()); }
  // Arguments of the latest call to `method`; empty when it was never called.
  std::vector<int> lastArgs(const std::string& method) const;
  void clearCalls();
};

}  // namespace tl

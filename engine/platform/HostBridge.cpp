#include "engine/platform/HostBridge.h"

#include <set>

#include "engine/base/Log.h"

namespace tl {
namespace {

// Polled methods ("getBannerHeight" every frame) would grow the log without bound in a long session;
// the oldest half is dropped when it gets this long.
constexpr size_t kMaxLoggedCalls = 10000;

std::string keyOf(const std::string& className, const std::string& method, const std::string& signature) {
  return className + "." + method + signature;
}

// Number of arguments a JNI-style signature takes, or -1 when it is not one we can pass (ints and bools).
int argumentCount(const std::string& signature) {
  if (signature.size() < 3 || signature.front() != '(') return -1;
  size_t close = signature.find(')');
  if (close == std::string::npos || close + 2 != signature.size()) return -1;
  for (size_t i = 1; i < close; ++i)
    if (signature[i] != 'I' && signature[i] != 'Z') return -1;
  char answer = signature.back();
  if (answer != 'V' && answer != 'I' && answer != 'Z') return -1;
  return static_cast<int>(close - 1);
}

std::string describe(const HostCall& call) {
  std::string text = call.className + "." + call.method + " " + call.signature + " [";
  for (size_t i = 0; i < call.args.size(); ++i) text += (i ? ", " : "") + std::to_string(call.args[i]);
  return text + "]";
}

void warnOnce(const std::string& key, const std::string& message) {
  static std::set<std::string> warned;
  if (warned.size() < 256 && warned.insert(key).second) TL_LOG_WARN(message);
}

}  // namespace

HostBridge& HostBridge::getInstance() {
  static HostBridge* instance = new HostBridge();
  return *instance;
}

void HostBridge::registerMethod(const std::string& className, const std::string& method, const std::string& signature,
                                Handler handler) {
  const std::string key = keyOf(className, method, signature);
  if (argumentCount(signature) < 0) {
    TL_LOG_WARN("host: not registering " + key + ": unsupported signature");
    return;
  }
  if (handler)
    handlers_[key] = std::move(handler);
  else
    handlers_.erase(key);
}

void HostBridge::unregisterAll() { handlers_.clear(); }

bool HostBridge::hasMethod(const std::string& className, const std::string& method,
                           const std::string& signature) const {
  return handlers_.count(keyOf(className, method, signature)) != 0;
}

void HostBridge::callVoid(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<int>& args) {
  dispatch(className, method, signature, args);
}

bool HostBridge::callBool(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<int>& args) {
  return dispatch(className, method, signature, args) != 0;
}

int HostBridge::callInt(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<int>& args) {
  return dispatch(className, method, signature, args);
}

int HostBridge::dispatch(const std::string& className, const std::string& method, const std::string& signature,
                         const std::vector<int>& args) {
  if (callLog_.size() >= kMaxLoggedCalls)
    callLog_.erase(callLog_.begin(), callLog_.begin() + static_cast<long>(kMaxLoggedCalls / 2));
  callLog_.push_back({className, method, signature, args});
  const std::string key = keyOf(className, method, signature);

  // A call whose arguments do not fit its signature would be undefined behaviour through JNI; here it is
  // refused like a missing method.
  if (argumentCount(signature) != static_cast<int>(args.size())) {
    warnOnce(key, "host: " + describe(callLog_.back()) + " does not match its signature; ignored");
    return 0;
  }
  auto it = handlers_.find(key);
  if (it == handlers_.end()) {
    TL_LOG_DEBUG("host: " + describe(callLog_.back()) + " (no host method)");
    return 0;
  }
  // A copy, so that a handler may register or unregister methods while it runs.
  Handler handler = it->second;
  int answer = handler(args);
  TL_LOG_DEBUG("host: " + describe(callLog_.back()) + " -> " + std::to_string(answer));
  return answer;
}

}  // namespace tl

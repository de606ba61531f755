#pragma once
// Calls from the game into its host by class, method name and JNI-style type signature, as a
// phone host would answer them through JNI. The desktop launcher registers its implementations;
// tests register fakes. An unregistered method does nothing and answers false / 0.
// Signatures in use: "()Z", "()I", "()V", "(I)V", "(II)V", "(III)V", "(Z)V".
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tl {

struct HostCall {
  std::string className;
  std::string method;
  std::string signature;
  std::vector<int> args;  // bools as 0/1
};

class HostBridge {
 public:
  // Receives the arguments; the answer is read as int ("()I"), as bool (non-zero, "()Z") or ignored ("...V").
  using Handler = std::function<int(const std::vector<int>& args)>;

  static HostBridge& getInstance();

  void registerMethod(const std::string& className, const std::string& method, const std::string& signature,
                      Handler handler);
  void unregisterAll();
  bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) const;

  void callVoid(const std::string& className, const std::string& method, const std::string& signature,
                const std::vector<int>& args = {});
  bool callBool(const std::string& className, const std::string& method, const std::string& signature,
                const std::vector<int>& args = {});
  int callInt(const std::string& className, const std::string& method, const std::string& signature,
              const std::vector<int>& args = {});

  // Every call made, registered or not, oldest first (for tests).
  const std::vector<HostCall>& getCallLog() const { return callLog_; }
  void clearCallLog() { callLog_.clear(); }

 private:
  int dispatch(const std::string& className, const std::string& method, const std::string& signature,
               const std::vector<int>& args);
  std::map<std::string, Handler> handlers_;
  std::vector<HostCall> callLog_;
};

}  // namespace tl

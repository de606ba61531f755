#pragma once
// Collects warnings and errors logged while it lives, so a test can assert on them.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace tl::test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = setLogSink([this](LogLevel level, const std::string& message) {
      if (level >= LogLevel::Warning) messages_.push_back(message);
    });
  }
  ~LogCapture() { setLogSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }
  void clear() { messages_.clear(); }

 private:
  LogSink previous_;
  std::vector<std::string> messages_;
};

}  // namespace tl::test

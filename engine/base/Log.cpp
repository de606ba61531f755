/*
 * Filters messages by level and sends them to the installed sink or to stderr. One mutex guards
 * the sink and the minimum level, and keeps messages from different threads from interleaving.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace tl {
namespace {
std::mutex gLogMutex;
LogSink gSink;
LogLevel gMinimum = LogLevel::Info;

const char* prefixFor(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void logMessage(LogLevel level, const std::string& message) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  // Relies on LogLevel being declared from least to most severe.
  if (level < gMinimum) return;
  if (gSink) {
    // The sink runs with the mutex held, so it must not call any logging function itself.
    gSink(level, message);
    return;
  }
  std::fprintf(stderr, "tubelinker %s: %s\n", prefixFor(level), message.c_str());
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  LogSink previous = std::move(gSink);
  gSink = std::move(sink);
  return previous;
}

void setLogLevel(LogLevel minimum) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  gMinimum = minimum;
}

}  // namespace tl

#pragma once
// One logging entry point for the engine and the game. Messages go to stderr with a level prefix.
// Tests install a sink to turn warnings into failures.
#include <functional>
#include <string>

namespace tl {

enum class LogLevel { Debug, Info, Warning, Error };

void logMessage(LogLevel level, const std::string& message);

// Replaces the output; an empty function restores stderr. Returns the previous sink.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink setLogSink(LogSink sink);

// Messages below this level are dropped (default: Info).
void setLogLevel(LogLevel minimum);

}  // namespace tl

#define TL_LOG_DEBUG(msg) ::tl::logMessage(::tl::LogLevel::Debug, (msg))
#define TL_LOG_INFO(msg) ::tl::logMessage(::tl::LogLevel::Info, (msg))
#define TL_LOG_WARN(msg) ::tl::logMessage(::tl::LogLevel::Warning, (msg))
#define TL_LOG_ERROR(msg) ::tl::logMessage(::tl::LogLevel::Error, (msg))

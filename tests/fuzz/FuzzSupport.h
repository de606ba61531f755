#pragma once
// Small helpers shared by the fuzz targets: quiet logging (a damaged input is expected to warn), the input as
// text, and the input split into parts at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace fuzz {

// Warnings are the expected answer to damaged input; printing them would only slow the run down.
inline void quietLogs() {
  static const bool done = [] {
    tl::setLogSink([](tl::LogLevel, const std::string&) {});
    return true;
  }();
  (void)done;
}

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at every NUL byte (several files or arguments in one input); at most `limit` parts, the last
// one keeping the rest.
inline std::vector<std::string> parts(const uint8_t* data, size_t size, size_t limit = 64) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && out.size() < limit) {
      out.emplace_back();
    } else {
      out.back() += static_cast<char>(data[i]);
    }
  }
  return out;
}

}  // namespace fuzz

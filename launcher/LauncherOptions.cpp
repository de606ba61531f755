#include "launcher/LauncherOptions.h"

#include <charconv>

namespace {
constexpr int kMaxFrames = 1000000;

bool parseFrameCount(const std::string& text, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 1 || value > kMaxFrames) return false;
  out = value;
  return true;
}
}  // namespace

std::string launcherUsage() {
  return "usage: tubelinker [options]\n"
         "  --headless          run without a window (offscreen rendering)\n"
         "  --screenshot FILE   run --frames frames, save the screen as a PNG and exit\n"
         "  --frames N          frames to run (1 to 1000000, default 60), then exit\n"
         "  --data-dir DIR      keep settings and progress in DIR\n"
         "  --eu                play as a player in the European Union (asks for ad consent)\n"
         "  --achievements      print the achievements and leaderboard scores kept in the data folder\n"
         "  --help              show this text\n"
         "  --version           show the version\n";
}

LauncherOptionsResult parseLauncherOptions(const std::vector<std::string>& arguments) {
  LauncherOptionsResult result;
  LauncherOptions& o = result.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Options with a value take it from the next argument or after "=".
    std::string name = arg, value;
    bool inlineValue = false;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    auto takeValue = [&](const char* what) -> bool {
      if (inlineValue) return true;
      if (i + 1 >= arguments.size()) {
        result.error = name + " needs " + what;
        return false;
      }
      value = arguments[++i];
      return true;
    };
    auto noValue = [&]() -> bool {
      if (inlineValue) result.error = name + " takes no value";
      return !inlineValue;
    };

    if (name == "--headless") {
      if (!noValue()) return result;
      o.headless = true;
    } else if (name == "--help" || name == "-h") {
      if (!noValue()) return result;
      o.help = true;
    } else if (name == "--version") {
      if (!noValue()) return result;
      o.version = true;
    } else if (name == "--eu") {
      if (!noValue()) return result;
      o.eu = true;
    } else if (name == "--achievements") {
      if (!noValue()) return result;
      o.achievements = true;
    } else if (name == "--screenshot") {
      if (!takeValue("a file name")) return result;
      if (value.empty()) {
        result.error = "--screenshot needs a file name";
        return result;
      }
      o.screenshotPath = value;
    } else if (name == "--frames") {
      if (!takeValue("a number")) return result;
      if (!parseFrameCount(value, o.frames)) {
        result.error = "--frames needs a whole number from 1 to 1000000, not \"" + value + "\"";
        return result;
      }
      o.framesGiven = true;
    } else if (name == "--data-dir") {
      if (!takeValue("a folder")) return result;
      if (value.empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      o.dataDir = value;
    } else {
      result.error = "unknown option \"" + arg + "\"";
      return result;
    }
  }
  return result;
}

/*
 * Turns the launcher's argument list into a LauncherOptions value, or into the first error message
 * met. parseLauncherOptions walks the arguments once from left to right and hands number, size and
 * range texts to small parsers that all rest on parseWhole. Those parsers write their output only
 * on success, so a rejected value leaves the default in place. After the walk come the checks on
 * combinations of options, then the values that follow from other options. Options read before an
 * error stay set in the result, so a caller has to look at the error first.
 */
#include "launcher/LauncherOptions.h"

#include <charconv>
#include <string_view>

namespace {
// This limit and the window sides below are also spelled out in launcherUsage and in the error
// messages, which have to change with them.
constexpr int kMaxFrames = 1000000;

constexpr int kMaxIndex = 9999;  // worlds and maps; the registry decides later which exist
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// Accepts the text only when all of it is one decimal number within low..high, both included; out
// is untouched otherwise. std::from_chars skips no blanks and takes no plus sign, so " 5" and "+5"
// are refused.
bool parseWhole(std::string_view text, int low, int high, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Each test catches a different input: "12abc" stops with ptr before end, 99999999999999 sets ec
  // because it overflows an int, and "-5" parses well but falls below low.
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return false;
  out = value;
  return true;
}

// "WxH" in pixels.
bool parseWindowSize(std::string_view text, int& width, int& height) {
  // Splits at the first "x": "540x960" gives "540" and "960". A second "x" stays in the height
  // text, where parseWhole refuses it.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!parseWhole(text.substr(0, x), kMinWindowSide, kMaxWindowSide, w) ||
      !parseWhole(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, h))
    return false;
  // Both sides are stored together, so a good width with a bad height changes neither output.
  width = w;
  height = h;
  return true;
}

bool parseFrameCount(const std::string& text, int& out) { return parseWhole(text, 1, kMaxFrames, out); }

// "W", "W:M" or "W:M1-M2".
bool parseAutoplayRange(std::string_view text, AutoplayRange& out) {
  // Worked in a local range, so out changes only when the whole text is good. "5" keeps the
  // defaults 0 and -1, meaning all maps of world 5; "5:3" gives 3..3; "5:3-7" gives 3..7. A colon
  // or dash with nothing after it fails, because parseWhole refuses empty text.
  AutoplayRange range;
  const std::size_t colon = text.find(':');
  if (!parseWhole(text.substr(0, colon), 0, kMaxIndex, range.world)) return false;
  if (colon != std::string_view::npos) {
    const std::string_view maps = text.substr(colon + 1);
    const std::size_t dash = maps.find('-');
    if (!parseWhole(maps.substr(0, dash), 0, kMaxIndex, range.firstMap)) return false;
    range.lastMap = range.firstMap;
    // The first map serves as the lower bound of the last one, so "5:7-3" is refused here and no
    // reversed range gets out.
    if (dash != std::string_view::npos && !parseWhole(maps.substr(dash + 1), range.firstMap, kMaxIndex, range.lastMap))
      return false;
  }
  out = range;
  return true;
}
}  // namespace

std::string launcherUsage() {
  return "usage: tubelinker [options]\n"
         "  --headless          run without a window (offscreen rendering)\n"
         "  --screenshot FILE   run --frames frames, save the screen as a PNG and exit\n"
         "  --frames N          frames to run (1 to 1000000, default 60), then exit\n"
         "  --size WxH          window size in pixels (64 to 8192 each, default 540x960)\n"
         "  --data-dir DIR      keep settings and progress in DIR\n"
         "  --eu                play as a player in the European Union (asks for ad consent)\n"
         "  --time-startup      run in real time until the title menu takes touches, print when that frame\n"
         "                      was shown (ms since start and the monotonic clock) and exit\n"
         "  --achievements      print the achievements and leaderboard scores kept in the data folder\n"
         "  --world W           open a level of world W (0 to 52) instead of the title menu\n"
         "  --map M             with --world: open map M (0 is the first map)\n"
         "  --autoplay W[:M1-M2]\n"
         "                      play maps M1 to M2 of world W (all its maps when left out; W:M for one map)\n"
         "                      headless through touches, with the stored solutions; one line per level and a\n"
         "                      summary, exit status 1 when a level fails. May be given more than once. Progress\n"
         "                      goes to a throw-away folder unless --data-dir is given; with --screenshot, the\n"
         "                      screen a second after the last level's \"Next\" is saved\n"
         "  --autoplay-strokes W[:M1-M2]\n"
         "                      the same for one-stroke world W (0 Beginner to 3 Master): draws each stored\n"
         "                      stroke through touches, then \"Next\"; after the --autoplay levels\n"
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
    // Only arguments starting with "--" are split, and at the first "=", so "--data-dir=/a=b"
    // keeps "/a=b" as its value. Anything else goes on whole and ends as an unknown option unless
    // it is "-h".
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    // Leaves the value in `value`, and steps i past the argument it takes so that the loop does
    // not read it as an option. The argument is taken whatever it looks like, which is how
    // "--frames -5" gets as far as the number check.
    auto takeValue = [&](const char* what) -> bool {
      if (inlineValue) return true;
      if (i + 1 >= arguments.size()) {
        result.error = name + " needs " + what;
        return false;
      }
      value = arguments[++i];
      return true;
    };
    // Flags refuse even an empty inline value: "--eu=" is an error just as "--eu=no" is.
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
    } else if (name == "--time-startup") {
      if (!noValue()) return result;
      o.timeStartup = true;
    } else if (name == "--achievements") {
      if (!noValue()) return result;
      o.achievements = true;
    } else if (name == "--screenshot") {
      if (!takeValue("a file name")) return result;
      // takeValue only notices a missing argument; "--screenshot=" passes it with an empty value.
      // An empty path means "no screenshot" in LauncherOptions, so it has to be refused here.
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
      // Tells an explicit "--frames 60" from the default 60, which the combination checks below
      // need.
      o.framesGiven = true;
    } else if (name == "--size") {
      if (!takeValue("a size")) return result;
      if (!parseWindowSize(value, o.width, o.height)) {
        result.error = "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each, not \"" + value + "\"";
        return result;
      }
    } else if (name == "--data-dir") {
      if (!takeValue("a folder")) return result;
      if (value.empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      o.dataDir = value;
    } else if (name == "--world" || name == "--map") {
      if (!takeValue("a number")) return result;
      // Zero is the lowest number accepted, so -1 in either field keeps meaning "not given".
      int& target = name == "--world" ? o.world : o.map;
      if (!parseWhole(value, 0, kMaxIndex, target)) {
        result.error = name + " needs a whole number from 0, not \"" + value + "\"";
        return result;
      }
    } else if (name == "--autoplay" || name == "--autoplay-strokes") {
      if (!takeValue("a world")) return result;
      AutoplayRange range;
      if (!parseAutoplayRange(value, range)) {
        result.error = name + " needs W, W:M or W:M1-M2 (whole numbers from 0, M1 not above M2), not \"" + value + "\"";
        return result;
      }
      (name == "--autoplay" ? o.autoplay : o.strokeAutoplay).push_back(range);
    } else {
      result.error = "unknown option \"" + arg + "\"";
      return result;
    }
  }
  // These checks wait until all arguments are read, so the order of options on the command line
  // does not matter. The chain reports only the first conflict that applies.
  if (o.map >= 0 && o.world < 0) {
    result.error = "--map needs --world";
  } else if (o.autoplaying() && o.world >= 0) {
    result.error = "--autoplay chooses its own levels; leave out --world and --map";
  } else if (o.autoplaying() && o.framesGiven) {
    result.error = "--autoplay runs until its levels are played; leave out --frames";
  } else if (o.autoplaying() && o.eu) {
    result.error = "--autoplay cannot answer the consent question; leave out --eu";
  } else if (o.timeStartup && (o.autoplaying() || o.world >= 0 || o.framesGiven || !o.screenshotPath.empty())) {
    result.error =
        "--time-startup runs to the title menu only; leave out --autoplay, --world, --frames and --screenshot";
  } else if (o.autoplaying() && o.achievements) {
    result.error = "--achievements only prints; leave out --autoplay";
  }
  // Comes after the --map check, which relies on a negative map meaning that none was given.
  // "--world 5" alone thus opens map 0.
  if (o.world >= 0 && o.map < 0) o.map = 0;
  // Either kind of autoplay forces headless, with or without --headless on the command line.
  if (o.autoplaying()) o.headless = true;
  return result;
}

/*
 * Holds the best percentage per achievement and the best score per board, and moves them to and
 * from a text file. The two maps are the shared state: load clears them and refills them through
 * parse, while serialize turns them back into text for both ways of saving. Parsed lines go
 * through the same update methods as new results, so clamping, name checks and "keep the higher"
 * apply to the file as well. Updates change memory only; a save has to follow for them to last.
 */
#include "launcher/LocalRecords.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/StoreWriter.h"
#include "engine/platform/UserDefaults.h"

namespace {

constexpr const char* kHeader = "tubelinker-records 1";

// The whole text must be a number that fits an int. out may already be written when this returns
// false, as with "12abc", so it counts only after true.
bool parseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// A board name must stay one word, because parse splits lines at white space. The unsigned char
// lets UTF-8 bytes from 0x80 up pass; as negative chars they would fail the comparison.
bool isBoardName(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return c > 0x20 && c != 0x7F; });
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

LocalRecords::LocalRecords(std::string filePath) : filePath_(std::move(filePath)) {}

std::string LocalRecords::defaultFilePath() { return tl::UserDefaults::getStorageDirectory() + "/" + kFileName; }

void LocalRecords::load() {
  achievements_.clear();
  scores_.clear();
  std::error_code ignored;
  // symlink_status does not follow links, so a link with a missing target still counts as existing
  // and leads to the warning below instead of passing for a first start.
  if (!std::filesystem::exists(std::filesystem::symlink_status(filePath_, ignored))) return;  // nothing earned yet
  const auto text = tl::FileUtils::readWholeFile(filePath_);
  if (!text) {
    TL_LOG_WARN("records: " + filePath_ + " exists but cannot be read; the records start empty");
    return;
  }
  // Intact lines are already in the maps by now, even when others were damaged.
  if (parse(*text) == 0) return;
  // The next save rewrites the file without the damaged lines: keep the original where it can be looked at.
  const std::string aside = tl::freeAsidePath(filePath_);
  if (tl::writeFileAtomically(aside, *text)) TL_LOG_WARN("records: the damaged original is kept as " + aside);
}

// Adds to what is held without clearing it. A repeated entry keeps its best value: "achievement 3
// 40" and "achievement 3 100" in either order give 100.
int LocalRecords::parse(const std::string& text) {
  std::istringstream in(text);
  int skipped = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = words(line);
    // Blank lines and the header are passed over wherever they stand, and a file without the
    // header is still read.
    if (w.empty() || line == kHeader) continue;
    int a = 0, b = 0;
    if (w.size() == 3 && w[0] == "achievement" && parseInt(w[1], a) && parseInt(w[2], b)) {
      updateAchievement(a, b);
    } else if (w.size() == 3 && w[0] == "score" && isBoardName(w[1]) && parseInt(w[2], b)) {
      updateScore(w[1], b);
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) TL_LOG_WARN(filePath_ + ": skipped " + std::to_string(skipped) + " damaged record lines");
  return skipped;
}

std::string LocalRecords::serialize() const {
  std::string out = std::string(kHeader) + "\n";
  for (const auto& [id, percent] : achievements_)
    out += "achievement " + std::to_string(id) + " " + std::to_string(percent) + "\n";
  for (const auto& [board, score] : scores_) out += "score " + board + " " + std::to_string(score) + "\n";
  return out;
}

bool LocalRecords::save() const {
  std::string error;
  const auto slash = filePath_.find_last_of('/');
  // Without a slash the file lies in the current folder, and with its only slash in front it lies
  // in the root; neither folder needs creating.
  if (slash != std::string::npos && slash > 0 && !tl::ensureDirectory(filePath_.substr(0, slash), &error)) {
    TL_LOG_ERROR("records: " + error);
    return false;
  }
  if (!tl::writeFileAtomically(filePath_, serialize(), &error)) {
    TL_LOG_ERROR("records: " + error);
    return false;
  }
  return true;
}

void LocalRecords::saveInBackground() const {
  const auto slash = filePath_.find_last_of('/');
  const std::string folder = slash != std::string::npos && slash > 0 ? filePath_.substr(0, slash) : ".";
  // The text is built here, before the call, so the writer gets a finished string and not the
  // maps.
  tl::StoreWriter::getInstance().submit(folder, filePath_, serialize());
}

bool LocalRecords::updateAchievement(int id, int percent) {
  percent = std::clamp(percent, 0, 100);
  // The first entry for an id counts as a change even at 0 percent. After that only a higher value
  // does: with 40 stored, 150 is clamped to 100 and stored, while a later 70 returns false.
  auto [it, inserted] = achievements_.try_emplace(id, percent);
  if (inserted) return true;
  if (percent <= it->second) return false;
  it->second = percent;
  return true;
}

bool LocalRecords::updateScore(const std::string& board, int score) {
  if (!isBoardName(board)) return false;
  auto [it, inserted] = scores_.try_emplace(board, score);
  if (inserted) return true;
  if (score <= it->second) return false;
  it->second = score;
  return true;
}

std::string LocalRecords::describe() const {
  std::string out = "Achievements (" + filePath_ + "):\n";
  if (achievements_.empty()) out += "  none yet\n";
  for (const auto& [id, percent] : achievements_)
    out += "  achievement " + std::to_string(id) + ": " + std::to_string(percent) + "%\n";
  out += "Leaderboards:\n";
  if (scores_.empty()) out += "  none yet\n";
  for (const auto& [board, score] : scores_) out += "  " + board + ": " + std::to_string(score) + "\n";
  return out;
}

/*
 * Keeps the settings in a map in memory and moves them to and from one text file. Reads, changes
 * and flushes first make sure the file has been loaded; setters touch only the map, and a flush
 * encodes the whole map and hands it to the background writer. Forgetting the values waits for
 * that writer first, then leaves the next access to load again from whatever path is current.
 */
#include "engine/platform/UserDefaults.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/StoreWriter.h"

namespace tl {
namespace {

constexpr const char* kStoreName = "settings.txt";

// A function-local static exists from its first use, so the folder can be set during another
// file's static initialisation. Empty means the default folder.
std::string& storageDirectoryOverride() {
  static std::string directory;
  return directory;
}

std::string homeDirectory() {
  // A HOME that is set but empty counts as missing; the password database is asked next, and the
  // current folder is the last resort.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return ".";
}

std::string defaultStorageDirectory() {
  // Relative XDG paths are invalid by that convention and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/tubelinker";
  return homeDirectory() + "/.local/share/tubelinker";
}

bool pathExists(const std::string& path) {
  // lstat does not follow links, so a dangling symlink counts as present and is not mistaken for a
  // first launch.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

UserDefaults& UserDefaults::getInstance() {
  // Never destroyed, so that code running during exit can still read settings.
  static UserDefaults* instance = new UserDefaults();
  return *instance;
}

void UserDefaults::setStorageDirectory(const std::string& directory) {
  // Snapshots already queued carry their own folder and path, so they still go to the old store.
  storageDirectoryOverride() = directory;
  getInstance().forget();
}

std::string UserDefaults::getStorageDirectory() {
  const std::string& chosen = storageDirectoryOverride();
  return chosen.empty() ? defaultStorageDirectory() : chosen;
}

std::string UserDefaults::getStoreFilePath() { return getStorageDirectory() + "/" + kStoreName; }

void UserDefaults::resetInstance() { getInstance().forget(); }

void UserDefaults::forget() {
  // What is still being written belongs to the store being forgotten; the next read must see it.
  StoreWriter::getInstance().waitIdle();
  loaded_ = false;
  values_.clear();
}

void UserDefaults::ensureLoaded() {
  if (!loaded_) load();
}

void UserDefaults::load() {
  // Set before any early return, so a missing or unreadable store is not tried again on every
  // access.
  loaded_ = true;
  values_.clear();
  const std::string path = getStoreFilePath();
  if (!pathExists(path)) return;  // first launch

  std::optional<std::string> text = FileUtils::readWholeFile(path);
  SettingsParseResult parsed;
  if (text) parsed = parseSettings(*text);

  // `usable` starts false, so a file that could not be read at all takes this path too, like one
  // with no recognisable content.
  if (!parsed.usable) {
    // Moved aside rather than overwritten by the next flush: whatever is in it may still be recoverable.
    std::string aside = freeAsidePath(path);
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
      TL_LOG_WARN("settings: " + path + " is unreadable; kept as " + aside + ", starting from defaults");
    } else {
      TL_LOG_ERROR("settings: " + path + " is unreadable and could not be moved aside; starting from defaults");
    }
    return;
  }

  // Only the map is moved out; the damage counts in `parsed` are still needed below.
  values_ = std::move(parsed.entries);
  if (parsed.damagedLines > 0) {
    std::string aside = freeAsidePath(path);
    bool kept = writeFileAtomically(aside, *text);
    TL_LOG_WARN("settings: skipped " + std::to_string(parsed.damagedLines) + " damaged line(s) in " + path +
                " (first at line " + std::to_string(parsed.firstDamagedLine) + "), kept " +
                std::to_string(values_.size()) + " value(s)" + (kept ? "; original copied to " + aside : ""));
    // Once the original is safe aside, the store is repaired at once, so the next launch does not copy the
    // same damage aside again.
    if (kept) writeFileAtomically(path, encodeSettings(values_));
  }
}

bool UserDefaults::getBoolForKey(const std::string& key, bool defaultValue) {
  ensureLoaded();
  auto it = values_.find(key);
  // The stored type is not checked: an int of 12 reads as true, and a stored bool reads as 0 or 1
  // through the integer getter.
  return it == values_.end() ? defaultValue : it->second.number != 0;
}

int UserDefaults::getIntegerForKey(const std::string& key, int defaultValue) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second.number;
}

void UserDefaults::setBoolForKey(const std::string& key, bool value) {
  // Loading must come before the change, because a later load would clear the map and lose the new
  // value.
  ensureLoaded();
  // An empty key would be written as an empty field, which the parser rejects as a damaged line.
  if (key.empty()) {
    TL_LOG_WARN("settings: ignoring a bool with an empty key");
    return;
  }
  values_[key] = {true, value ? 1 : 0};
}

void UserDefaults::setIntegerForKey(const std::string& key, int value) {
  ensureLoaded();
  if (key.empty()) {
    TL_LOG_WARN("settings: ignoring an int with an empty key");
    return;
  }
  values_[key] = {false, value};
}

bool UserDefaults::hasKey(const std::string& key) {
  ensureLoaded();
  return values_.count(key) != 0;
}

uint64_t UserDefaults::submit() {
  // Without this, a flush before any access would replace the existing store with an empty one.
  ensureLoaded();
  return StoreWriter::getInstance().submit(getStorageDirectory(), getStoreFilePath(), encodeSettings(values_));
}

bool UserDefaults::flush() { return StoreWriter::getInstance().waitFor(submit()); }

// The ticket is dropped, so a failed write shows up only in the log, not to the caller.
void UserDefaults::flushInBackground() { submit(); }

}  // namespace tl

#pragma once
// The key/value store of settings and progress: bools and ints under string keys.
// Stored as one small text file in the user's data folder. Every flush writes a new file, fsyncs it and renames
// it over the old one, so a crash leaves either the old or the new store. The writing happens on a background
// thread (StoreWriter), in order: `flushInBackground` returns at once and the store reaches the disk a few
// milliseconds later; `flush` waits until it is there (going to the background, exit). An unreadable store is kept
// aside (renamed with a ".broken" suffix) and the game starts from defaults; a damaged line is skipped, not fatal. Main
// thread only.
//
// File format (UTF-8 text, one entry per line, sorted by key):
//   tubelinker-settings 1        header
//   b qz.audio 1                 a bool: "b", key, 0 or 1
//   i qz.boots.count 12          an int: "i", key, decimal 32-bit value
//   end 2                        the number of entries, written last
// Keys are written with every byte below 0x21, 0x7F and '%' as %XX (hex), so a key may hold spaces, newlines
// or any other byte and still fit on one line. Lines that do not parse are skipped and the store keeps the rest
// (the damaged file is copied aside, then the store is rewritten without the damage); a file with nothing
// usable in it is renamed aside.
#include <cstdint>
#include <string>

#include "engine/platform/SettingsFile.h"

namespace tl {

class UserDefaults {
 public:
  static UserDefaults& getInstance();

  // The folder that holds the store; call before first use. Default: $XDG_DATA_HOME/tubelinker,
  // else $HOME/.local/share/tubelinker. Changing it drops the loaded values and reads the new folder's store.
  static void setStorageDirectory(const std::string& directory);
  static std::string getStorageDirectory();
  // Full path of the store file ("settings.txt" in the storage folder).
  static std::string getStoreFilePath();
  // Forgets the loaded values so that the next access reads the file again (a relaunch, for tests).
  static void resetInstance();

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  bool hasKey(const std::string& key);
  // Writes the store to disk (atomic replace) and waits until it is there, after any write still under way.
  // Returns false when the file could not be written.
  bool flush();
  // Hands the store to the background writer and returns at once: what a frame calls. The file holds these
  // values, or later ones, as soon as the writes before it are done.
  void flushInBackground();

 private:
  UserDefaults() = default;
  void load();
  void ensureLoaded();
  void forget();
  uint64_t submit();
  bool loaded_ = false;
  SettingsMap values_;
};

}  // namespace tl

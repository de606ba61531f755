#pragma once
// Finding and reading asset files. Names are looked up relative to each search path in order.
// Names that come from data are confined to the asset folders: absolute names and names with a ".."
// component are refused (fullPathForFilename answers "").
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tl {

class FileUtils {
 public:
  static FileUtils& getInstance();

  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Full path of the first existing match, or "" when none exists or the name is refused.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;

  std::optional<std::string> getStringFromFile(const std::string& filename) const;
  // Reads on a worker thread; the callback runs on the main thread (through MainThreadQueue) with
  // ok = false and an empty string when the file is missing or unreadable.
  void getStringFromFileAsync(const std::string& filename,
                              std::function<void(bool ok, std::string contents)> callback) const;

  // Blocks until every asynchronous read started so far has posted its completion (tests and tools then
  // drain MainThreadQueue to run them).
  static void waitForAsyncReads();

  // Reads any file by full path (for tools and the settings store; not confined).
  static std::optional<std::string> readWholeFile(const std::string& fullPath);

 private:
  std::vector<std::string> searchPaths_;
};

}  // namespace tl

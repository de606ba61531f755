/*
 * Resolves asset names against an ordered list of folders and reads the files, at once or on a
 * worker thread. Every lookup by name goes through fullPathForFilename, which refuses unconfined
 * names before touching the disk, and the reads then share readWholeFile. An asynchronous read
 * resolves its path on the calling thread, reads on the worker and hands its result to
 * MainThreadQueue, so its callback runs only when that queue is drained.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/WorkerThread.h"

namespace tl {
namespace {

// Asset names come from level data and registries; only plain relative names are looked up.
bool isConfinedName(std::string_view name) {
  // An embedded null is refused because c_str() would end there, and the path opened would differ
  // from the name checked.
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Compares whole components: "a/../b" splits into "a", ".." and "b" and is refused, while "a..b"
  // passes. The <= lets a trailing slash yield one last empty component, for which substr at
  // size() is still valid.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    if (name.substr(start, slash - start) == "..") return false;
    start = slash + 1;
  }
  return true;
}

void warnRefusedOnce(const std::string& name) {
  static std::mutex mutex;
  static std::set<std::string> warned;
  std::lock_guard lock(mutex);
  // The cap bounds the set's memory: after 256 different names, further refusals go unlogged.
  if (warned.size() < 256 && warned.insert(name).second)
    TL_LOG_WARN("files: refusing asset name outside the asset folders: \"" + name + "\"");
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

WorkerThread& readWorker() {
  static WorkerThread worker;
  return worker;
}

std::vector<std::string> searchPathsFromEnvironment() {
  std::vector<std::string> paths;
  for (const char* variable : {"TL_ASSET_DIR", "TL_LEVEL_DIR"}) {
    if (const char* value = std::getenv(variable); value && *value) paths.emplace_back(value);
  }
  return paths;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  // The generated assets and the level data, when the environment names them (tests and tools); the launcher
  // sets its own paths.
  static FileUtils* instance = [] {
    // Never deleted, so the instance stays usable while static objects are torn down at exit.
    auto* files = new FileUtils();
    files->setSearchPaths(searchPathsFromEnvironment());
    return files;
  }();
  return *instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (!isConfinedName(filename)) {
    if (!filename.empty()) warnRefusedOnce(filename);
    return "";
  }
  for (const auto& folder : searchPaths_) {
    std::string candidate = joinPath(folder, filename);
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
  std::string path = fullPathForFilename(filename);
  if (path.empty()) return std::nullopt;
  return readWholeFile(path);
}

void FileUtils::getStringFromFileAsync(const std::string& filename,
                                       std::function<void(bool ok, std::string contents)> callback) const {
  if (!callback) return;
  // Resolved here, not on the worker, because the search paths belong to the main thread.
  std::string path = fullPathForFilename(filename);
  // An empty path takes the same route, so a missing file also reports through the queue and the
  // callback never runs inside this call.
  readWorker().enqueue([path = std::move(path), callback = std::move(callback)]() mutable {
    std::optional<std::string> contents = path.empty() ? std::nullopt : readWholeFile(path);
    MainThreadQueue::getInstance().post([callback = std::move(callback), contents = std::move(contents)]() mutable {
      bool ok = contents.has_value();
      callback(ok, ok ? std::move(*contents) : std::string());
    });
  });
}

void FileUtils::waitForAsyncReads() { readWorker().waitIdle(); }

std::optional<std::string> FileUtils::readWholeFile(const std::string& fullPath) {
  // Non-blocking open so that a FIFO or device under that name cannot hang the caller; only regular files
  // are read.
  int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // Checks the descriptor already open rather than the path, so the file examined is the one read
  // even if the name is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string contents;
  // The size only saves reallocations. The loop reads until end of file, so a file that grows or
  // shrinks after fstat is still handled.
  contents.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data arrived; nothing is lost by trying again.
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    contents.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return contents;
}

}  // namespace tl

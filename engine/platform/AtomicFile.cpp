/*
 * Replaces files by writing a temporary sibling, syncing it and renaming it over the target, so
 * the target's name is not touched until the new data is complete. Each failing step up to the
 * rename removes the temporary file and reports the system's error text. Helpers create folders
 * and choose an unused name for a damaged file.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tl {
namespace {

void setError(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
}

// A write may accept only part of the data, so the loop drops what was taken and goes on with the
// rest. A call interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string parentOf(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent part; its folder is the current one.
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

bool ensureDirectory(const std::string& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return true;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path)) {
    if (error) *error = "cannot create folder " + path + (ec ? ": " + ec.message() : std::string());
    return false;
  }
  return true;
}

bool writeFileAtomically(const std::string& path, std::string_view contents, std::string* error) {
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    setError(error, "cannot create " + temp, errno);
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the final name pointing
  // at incomplete contents.
  if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
    // Saved first because close and unlink may overwrite errno.
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    setError(error, "cannot write " + temp, err);
    return false;
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    setError(error, "cannot close " + temp, err);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    setError(error, "cannot replace " + path, err);
    return false;
  }
  // The rename is only durable once the folder's entry is on disk too.
  int dir = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::string freeAsidePath(const std::string& path) {
  const auto taken = [](const std::string& name) {
    struct stat info {};
    // Unlike stat, lstat does not follow links, so a dangling symbolic link also counts as taken.
    return ::lstat(name.c_str(), &info) == 0;
  };
  // If "save.broken" and "save.broken.1" exist, the answer for "save" is "save.broken.2". The name
  // is only chosen, not created.
  std::string candidate = path + ".broken";
  // Ends: a folder holds finitely many names.
  for (long n = 1; taken(candidate); ++n) candidate = path + ".broken." + std::to_string(n);
  return candidate;
}

}  // namespace tl

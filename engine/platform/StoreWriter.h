#pragma once
// Durable writes of whole small files on one background thread, so that saving never holds up a frame.
// Each snapshot replaces its file atomically (temporary file, fsync, rename, folder fsync) in the order the
// snapshots were handed over; a snapshot that a newer one of the same file overtakes before its turn is
// skipped, since the newer one holds everything it did. A process forked while a write runs starts its own
// writer on its first snapshot.
#include <cstdint>
#include <string>

namespace tl {

class StoreWriter {
 public:
  static StoreWriter& getInstance();

  // Thread-safe; returns at once. `folder` is created first when missing. The answer is the snapshot's
  // ticket for `waitFor`.
  uint64_t submit(const std::string& folder, const std::string& path, std::string contents);
  // Blocks until the snapshot `ticket` (or one that overtook it) is on disk or failed; true when it is on disk.
  bool waitFor(uint64_t ticket);
  // Blocks until every snapshot handed over so far is written.
  void waitIdle();

 private:
  StoreWriter();
};

}  // namespace tl

#include "engine/platform/StoreWriter.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

namespace tl {
namespace {

struct Snapshot {
  uint64_t ticket = 0;
  std::string folder;
  std::string path;
  std::string contents;
};

// Everything the writer shares with the threads that hand it work. Kept on the heap and never freed: a
// forked child gets a fresh one (the old one may be locked by a thread the child does not have), and the
// thread may still be finishing a write while the process exits.
struct WriterState {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  std::deque<Snapshot> pending;
  uint64_t nextTicket = 1;
  uint64_t finishedTicket = 0;  // every ticket up to here is written, skipped or failed
  bool lastOk = true;           // how the snapshot of `finishedTicket` went
  bool busy = false;
  bool running = false;
};

WriterState* gState = new WriterState();

void runWriter(WriterState* state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->wake.wait(lock, [state] { return !state->pending.empty(); });
    Snapshot job = std::move(state->pending.front());
    state->pending.pop_front();
    state->busy = true;
    lock.unlock();
    std::string error;
    const bool ok = ensureDirectory(job.folder, &error) && writeFileAtomically(job.path, job.contents, &error);
    if (!ok) TL_LOG_ERROR("cannot save " + job.path + ": " + error);
    lock.lock();
    state->busy = false;
    state->finishedTicket = job.ticket;
    state->lastOk = ok;
    state->done.notify_all();
  }
}

void lockBeforeFork() { gState->mutex.lock(); }
void unlockAfterForkInParent() { gState->mutex.unlock(); }
void resetAfterForkInChild() {
  // The child has no writer thread; what the parent had pending is the parent's to write.
  WriterState* fresh = new WriterState();
  fresh->nextTicket = gState->nextTicket;
  fresh->finishedTicket = gState->nextTicket - 1;
  gState = fresh;
}

}  // namespace

StoreWriter::StoreWriter() { pthread_atfork(lockBeforeFork, unlockAfterForkInParent, resetAfterForkInChild); }

StoreWriter& StoreWriter::getInstance() {
  static StoreWriter* instance = new StoreWriter();
  return *instance;
}

uint64_t StoreWriter::submit(const std::string& folder, const std::string& path, std::string contents) {
  WriterState* state = gState;
  std::lock_guard lock(state->mutex);
  const uint64_t ticket = state->nextTicket++;
  if (!state->pending.empty() && state->pending.back().path == path) {
    // Not started yet: the newer snapshot takes its place in the line.
    state->pending.back().ticket = ticket;
    state->pending.back().contents = std::move(contents);
  } else {
    state->pending.push_back({ticket, folder, path, std::move(contents)});
  }
  if (!state->running) {
    state->running = true;
    std::thread(runWriter, state).detach();
  }
  state->wake.notify_one();
  return ticket;
}

bool StoreWriter::waitFor(uint64_t ticket) {
  WriterState* state = gState;
  std::unique_lock lock(state->mutex);
  state->done.wait(lock, [&] { return state->finishedTicket >= ticket; });
  return state->lastOk;
}

void StoreWriter::waitIdle() {
  WriterState* state = gState;
  std::unique_lock lock(state->mutex);
  state->done.wait(lock, [&] { return state->pending.empty() && !state->busy; });
}

}  // namespace tl

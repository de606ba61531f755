/*
 * Runs queued jobs one at a time on a thread started by the first job. One mutex guards the queue
 * and both flags, and is released while a job runs, so jobs may enqueue more.
 */
#include "engine/platform/WorkerThread.h"

#include <exception>

#include "engine/base/Log.h"

namespace tl {

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::enqueue(std::function<void()> job) {
  if (!job) return;
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back(std::move(job));
  // The new thread blocks on the mutex until this call returns, so it finds the job queued.
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  wake_.notify_one();
}

void WorkerThread::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void WorkerThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      TL_LOG_ERROR(std::string("worker job failed: ") + e.what());
    }
    // `busy_` is still true here, so `waitIdle` cannot return before the captures are gone.
    job = nullptr;  // captured state is released off the lock, like the job itself
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace tl

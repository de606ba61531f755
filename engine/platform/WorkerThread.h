#pragma once
// One background thread that runs queued jobs in order. The destructor lets the running job finish, drops
// the jobs still waiting and joins, so a static WorkerThread shuts down cleanly at exit.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tl {

class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Thread-safe; the thread starts with the first job.
  void enqueue(std::function<void()> job);
  // Blocks until every job queued so far has run (for tests and orderly shutdown).
  void waitIdle();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tl

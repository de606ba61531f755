#include "engine/platform/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace tl {

MainThreadQueue& MainThreadQueue::getInstance() {
  // Never destroyed: workers may still post while static objects are torn down at exit.
  static MainThreadQueue* instance = new MainThreadQueue();
  return *instance;
}

void MainThreadQueue::post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  for (auto& task : batch) {
    // One failing completion must not drop the ones queued behind it.
    try {
      task();
    } catch (const std::exception& e) {
      TL_LOG_ERROR(std::string("main-thread task failed: ") + e.what());
    }
  }
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return tasks_.empty();
}

}  // namespace tl

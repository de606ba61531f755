#pragma once
// Timed callbacks per target, under string keys. One entry per (target, key): scheduling a key again updates
// the pending entry instead of adding a second one. Per-frame updates run every frame in priority order.
// Callbacks may schedule and unschedule freely (also themselves); changes never disturb the running pass.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tl {

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `callback` every `interval` seconds (0: every frame) after an initial `delay`, `repeat` + 1 times in all
  // (REPEAT_FOREVER: until unscheduled). `dt` is the time since the previous call. A callback fires at most once
  // per frame. Re-scheduling a pending key does not add a second entry: the entry keeps the time it has already
  // waited and takes the new callback, interval, repeat and delay. `paused` is the target's paused state.
  void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
  }
  // Runs once after `delay` seconds and forgets the key.
  void scheduleOnce(Callback callback, const void* target, float delay, bool paused, const std::string& key) {
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
  }
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  // A per-frame update for `target`; lower priority runs first, ties by order of scheduling. One per target.
  void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
  void unscheduleUpdate(const void* target);

  // Removes every keyed callback and the update of `target`.
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  // A paused target keeps its entries but its time does not run.
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  // Scales every dt (1 = normal).
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // Advances time: first the per-frame updates, then the keyed timers.
  void update(float dt);

 private:
  struct Timer;
  struct Update;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<std::shared_ptr<Update>> updates_;
  std::unordered_map<const void*, bool> paused_;
  float timeScale_ = 1.0f;
  std::uint64_t nextSequence_ = 0;
  bool updating_ = false;
};

}  // namespace tl

/*
 * Runs per-frame updates and keyed timers from one update() call per frame. Both lists hold shared
 * entries, and a pass walks copies of them, so callbacks may add or remove entries. Removal during
 * a pass just sets a mark that the pass checks before each call; the marked entries are erased
 * when the outermost pass ends. The paused state is kept per target and applies to all its
 * entries.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace tl {

// Below this, a timer counts as due: 60 steps of 1/60 s must make one second.
static constexpr double kTimeEpsilon = 1e-5;

// One (target, key) entry. `elapsed` counts from the last run, or from scheduling before the first
// run, and stands still while the target is paused.
struct Scheduler::Timer {
  const void* target;
  std::string key;
  Callback callback;
  double interval = 0;
  double delay = 0;
  unsigned repeat = 0;  // extra runs after the first
  unsigned runs = 0;
  double elapsed = 0;
  bool firstRunDone = false;
  bool removed = false;
  std::uint64_t generation = 0;  // bumped when the key is scheduled again
};

struct Scheduler::Update {
  const void* target;
  Callback callback;
  int priority;
  std::uint64_t sequence;
  bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The time already waited is kept when a pending key is scheduled again: a timer at 0.4 s that
// gets a new interval of 0.5 s and no delay fires 0.1 s later. Negative intervals and delays
// become 0, and an empty callback changes nothing.
void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  if (!callback) return;
  // This sets the state for the whole target, including its other timers and its per-frame update.
  paused_[target] = paused;
  for (auto& timer : timers_) {
    if (!timer->removed && timer->target == target && timer->key == key) {
      timer->callback = std::move(callback);
      timer->interval = std::max(0.0f, interval);
      timer->delay = std::max(0.0f, delay);
      timer->repeat = repeat;
      timer->runs = 0;
      timer->firstRunDone = false;
      // Lets update() notice that a callback has scheduled its own key again, so the entry is not
      // retired.
      ++timer->generation;
      return;
    }
  }
  auto timer = std::make_shared<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  for (auto& timer : timers_) {
    if (!timer->removed && timer->target == target && timer->key == key) timer->removed = true;
  }
  if (!updating_) std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
  if (!callback) return;
  paused_[target] = paused;
  for (auto& update : updates_) {
    if (!update->removed && update->target == target) {
      update->callback = std::move(callback);
      return;
    }
  }
  auto update = std::make_shared<Update>(Update{target, std::move(callback), priority, nextSequence_++});
  // The list stays sorted by insertion. The new sequence number is the highest so far, so with
  // priorities -1, 0, 0, 5 another 0 goes in just before the 5.
  auto at = std::upper_bound(updates_.begin(), updates_.end(), update, [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
  });
  updates_.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto& update : updates_) {
    if (update->target == target) update->removed = true;
  }
  if (!updating_) std::erase_if(updates_, [](const auto& u) { return u->removed; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto& timer : timers_) {
    if (timer->target == target) timer->removed = true;
  }
  unscheduleUpdate(target);
  if (!updating_) std::erase_if(timers_, [](const auto& t) { return t->removed; });
  // The pause state is forgotten too, so a later object at the same address does not start out
  // paused.
  paused_.erase(target);
}

void Scheduler::unscheduleAll() {
  for (auto& timer : timers_) timer->removed = true;
  for (auto& update : updates_) update->removed = true;
  if (!updating_) {
    timers_.clear();
    updates_.clear();
  }
  paused_.clear();
}

void Scheduler::pauseTarget(const void* target) { paused_[target] = true; }

// Does nothing for an unknown target, whereas pauseTarget records the state even before anything
// is scheduled.
void Scheduler::resumeTarget(const void* target) {
  auto it = paused_.find(target);
  if (it != paused_.end()) it->second = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto it = paused_.find(target);
  return it != paused_.end() && it->second;
}

void Scheduler::update(float rawDt) {
  const float dt = rawDt * timeScale_;
  // A callback may call update() itself. Only the outermost pass clears the flag and erases marked
  // entries.
  const bool outerPass = !updating_;
  updating_ = true;

  const auto updates = updates_;
  for (const auto& update : updates) {
    if (update->removed || isTargetPaused(update->target)) continue;
    Callback callback = update->callback;  // the callback may replace or remove its own entry
    callback(dt);
  }

  // Copied after the updates have run, so a timer scheduled by one of them already counts this
  // frame's dt. A timer scheduled by another timer waits for the next pass.
  const auto timers = timers_;
  for (const auto& timer : timers) {
    if (timer->removed || isTargetPaused(timer->target)) continue;
    timer->elapsed += dt;
    // The delay replaces the interval for the first run only: with interval 1 and delay 0.5 the
    // first run comes after 0.5 s and the next one 1 s later.
    const double due = (!timer->firstRunDone && timer->delay > 0) ? timer->delay : timer->interval;
    if (timer->elapsed + kTimeEpsilon < due) continue;
    const float passed = static_cast<float>(timer->elapsed);
    // Overshoot is handed to the callback and not carried over. With interval 0.5 and steps of
    // 0.3, runs come at 0.6 and 1.2, each receiving 0.6.
    timer->elapsed = 0;
    timer->firstRunDone = true;
    ++timer->runs;
    const std::uint64_t generation = timer->generation;
    Callback callback = timer->callback;
    callback(passed);
    const bool rescheduled = timer->generation != generation;
    // With repeat 2, the third run makes runs 3, which exceeds 2 and retires the timer.
    if (!rescheduled && timer->repeat != REPEAT_FOREVER && timer->runs > timer->repeat) timer->removed = true;
  }

  if (outerPass) {
    updating_ = false;
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    std::erase_if(updates_, [](const auto& u) { return u->removed; });
  }
}

}  // namespace tl

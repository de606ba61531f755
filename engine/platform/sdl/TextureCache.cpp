/*
 * Finds, loads and keeps textures by name. A synchronous load does everything in the call; an
 * asynchronous one queues a job, a worker decodes it and posts deliver to the main thread, which
 * makes the texture and runs the completions. Prefetched pixels are parked in prefetched_ until a
 * load takes them. mutex_ guards what the workers share, while textures_, waiting_ and epoch_ are
 * used without it and belong to the main thread.
 */
#include "engine/platform/sdl/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/sdl/PngReader.h"
#include "engine/platform/sdl/Texture2D.h"

namespace tl {
namespace {

// Enough to decode the start-up's sheets side by side without crowding a small machine.
std::size_t maxWorkers() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 6); }

}  // namespace

TextureCache& TextureCache::getInstance() {
  static TextureCache instance;
  return instance;
}

TextureCache::~TextureCache() {
  {
    // Set under the lock so that a worker that has just found nothing to do cannot miss the
    // wake-up before it sleeps.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  // Only after the joins: a running worker could still park a surface.
  dropPrefetched();
  // Textures are left to the renderer's teardown: at exit it may be gone already.
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& name, Texture2D* texture) {
  if (!texture) return;
  // Retained before the old entry is released, so registering the same texture again under its
  // name cannot destroy it in between.
  texture->retain();
  auto [it, inserted] = textures_.try_emplace(name, texture);
  if (!inserted) {
    it->second->release();
    it->second = texture;
  }
}

Texture2D* TextureCache::addImage(const std::string& name) {
  if (Texture2D* cached = getTextureForKey(name)) return cached;
  const std::string path = FileUtils::getInstance().fullPathForFilename(name);
  if (path.empty()) {
    TL_LOG_WARN("missing image " + name);
    return nullptr;
  }
  SDL_Surface* surface = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = prefetched_.find(name); it != prefetched_.end()) {
      // Decoded already: take it. Still decoding: reading the file here is quicker than waiting, and the
      // worker drops its copy when it finds the entry gone.
      if (it->second.decoded) surface = it->second.surface;
      prefetched_.erase(it);
    }
  }
  // Also reached when the prefetch ended without a surface; the file is then tried again here.
  if (!surface) surface = loadImageFile(path);
  if (!surface) {
    TL_LOG_WARN("could not decode image " + name + ": " + SDL_GetError());
    return nullptr;
  }
  // The upload happens inside this call, which is why the surface can be freed straight after it.
  Texture2D* texture = Texture2D::createWithSurface(surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    TL_LOG_WARN("could not create a texture for " + name);
    return nullptr;
  }
  texture->setPath(name);
  // The cache's own reference keeps the autoreleased texture alive.
  addTexture(name, texture);
  return texture;
}

void TextureCache::addImageAsync(const std::string& name, Completion completion) {
  if (Texture2D* cached = getTextureForKey(name)) {
    // Still asynchronous, so callers see one order of events whether or not the image was cached.
    cached->retain();
    MainThreadQueue::getInstance().post([cached, completion = std::move(completion)] {
      if (completion) completion(cached);
      cached->release();
    });
    return;
  }
  // An entry in waiting_ means a load of the name has begun. Two requests for one image thus make
  // one job and two completions, which deliver runs in the order they were asked for.
  auto [waiting, first] = waiting_.try_emplace(name);
  waiting->second.push_back(std::move(completion));
  if (!first) return;  // a decode of this name is on its way

  SDL_Surface* prefetched = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = prefetched_.find(name); it != prefetched_.end()) {
      ++inFlight_;
      if (!it->second.decoded) {
        it->second.wanted = true;  // the worker delivers it when done
        return;
      }
      prefetched = it->second.surface;
      prefetched_.erase(it);
    }
  }
  if (prefetched) {
    // Posted rather than called, so the completion never runs inside the request. The epoch is
    // copied now, to let deliver notice a removeAllTextures that happens in between.
    MainThreadQueue::getInstance().post([this, name, prefetched, epoch = epoch_] { deliver(name, prefetched, epoch); });
    return;
  }

  const std::string path = FileUtils::getInstance().fullPathForFilename(name);
  if (path.empty()) {
    TL_LOG_WARN("missing image " + name);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++inFlight_;
    }
    MainThreadQueue::getInstance().post([this, name, epoch = epoch_] { deliver(name, nullptr, epoch); });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++inFlight_;
    jobs_.push_back(Job{name, path, epoch_});
  }
  // Must stay outside the block above: ensureWorkers locks mutex_ itself, and the mutex is not
  // recursive.
  ensureWorkers();
  wake_.notify_one();
}

void TextureCache::prefetchImage(const std::string& name) {
  if (getTextureForKey(name) || waiting_.count(name)) return;
  const std::string path = FileUtils::getInstance().fullPathForFilename(name);
  if (path.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The entry goes in under the same lock as the job, because keepPrefetched takes a missing
    // entry to mean the image is no longer wanted. A second prefetch of the name stops here.
    if (!prefetched_.try_emplace(name, Prefetch{epoch_}).second) return;
    jobs_.push_back(Job{name, path, epoch_, true});
  }
  ensureWorkers();
  wake_.notify_one();
}

// Takes over the surface when it answers false, by parking or freeing it; on true it stays with
// workerLoop, which posts it. A null surface is parked as decoded too.
bool TextureCache::keepPrefetched(const Job& job, SDL_Surface* surface) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = prefetched_.find(job.name);
  if (it == prefetched_.end() || it->second.epoch != job.epoch) {
    // A synchronous load took its place, or the cache was emptied since.
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  if (it->second.wanted) {
    prefetched_.erase(it);
    return true;
  }
  it->second.surface = surface;
  it->second.decoded = true;
  return false;
}

// Locks mutex_, so the caller must not hold it. Entries still being decoded have no surface here
// yet.
void TextureCache::dropPrefetched() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [name, entry] : prefetched_) {
    if (entry.surface) SDL_FreeSurface(entry.surface);
  }
  prefetched_.clear();
}

void TextureCache::ensureWorkers() {
  std::lock_guard<std::mutex> lock(mutex_);
  // One more thread while images wait that no idle thread will take.
  const std::size_t idle = workers_.size() - static_cast<std::size_t>(decoding_);
  // Starts at most one thread per call, which suffices as each queued job makes a call. With 2
  // workers both decoding and 1 job queued, idle is 0 and a third starts; with 3 workers, 1
  // decoding and 2 jobs, the 2 idle ones will do.
  if (jobs_.size() <= idle || workers_.size() >= maxWorkers()) return;
  stopping_ = false;
  workers_.emplace_back([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) {
        idle_.notify_all();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Counted in the same locked step as the pop, or waitForDecodes could see an empty queue
      // while this job is still in hand.
      ++decoding_;
    }
    // Decoded without the lock, so workers run side by side and the main thread can go on
    // queueing.
    SDL_Surface* surface = loadImageFile(job.path);
    if (!job.prefetch || keepPrefetched(job, surface)) {
      MainThreadQueue::getInstance().post(
          [this, name = job.name, surface, epoch = job.epoch] { deliver(name, surface, epoch); });
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Lowered only after the result is posted or parked, so when waitForDecodes returns the
      // deliveries are already in the queue.
      --decoding_;
    }
    idle_.notify_all();
  }
}

void TextureCache::deliver(const std::string& name, SDL_Surface* surface, unsigned epoch) {
  // A load begun in epoch 0 and delivered after removeAllTextures made it 1 must not touch the new
  // epoch's counts or waiting list.
  if (epoch != epoch_) {  // the cache was emptied since this load started
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  // The path is looked up again because a missing file was already reported by addImageAsync.
  if (!surface && !waiting_.empty() && getTextureForKey(name) == nullptr &&
      !FileUtils::getInstance().fullPathForFilename(name).empty()) {
    TL_LOG_WARN("could not decode image " + name);
  }
  Texture2D* texture = getTextureForKey(name);  // a synchronous load may have won the race
  if (!texture && surface) {
    texture = Texture2D::createDeferred(surface);
    // Holds on failure too: createDeferred frees the surface when there is no renderer.
    surface = nullptr;  // the texture owns it now
    if (texture) {
      texture->setPath(name);
      addTexture(name, texture);
    } else {
      TL_LOG_WARN("could not create a texture for " + name);
    }
  }
  if (surface) SDL_FreeSurface(surface);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (inFlight_ > 0) --inFlight_;
  }
  std::vector<Completion> completions;
  if (auto it = waiting_.find(name); it != waiting_.end()) {
    // Moved out and erased before any completion runs, so one that asks for the same name again
    // starts a new request instead of growing the list being walked.
    completions = std::move(it->second);
    waiting_.erase(it);
  }
  if (texture) texture->retain();  // a completion may remove it from the cache
  for (auto& completion : completions) {
    if (completion) completion(texture);
  }
  if (texture) texture->release();
}

void TextureCache::removeTextureForKey(const std::string& name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) return;
  it->second->release();
  textures_.erase(it);
}

void TextureCache::removeAllTextures() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  std::vector<std::thread> stopped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapped out so the joins run without the lock; a worker needs mutex_ to finish its job, and
    // joining while holding it would deadlock.
    stopped.swap(workers_);
  }
  for (std::thread& worker : stopped) worker.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Reset only after the joins, or a worker could miss the stop, go back to waiting and never be
    // joined.
    stopping_ = false;
    inFlight_ = 0;
    decoding_ = 0;
  }
  // Completions still waiting are discarded without being called.
  waiting_.clear();
  dropPrefetched();
  // Deliveries already in the main-thread queue carry the old number and will only free their
  // pixels.
  ++epoch_;
  for (auto& [name, texture] : textures_) texture->release();
  textures_.clear();
}

void TextureCache::waitForDecodes() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Prefetches count as well. With no workers there is nobody to signal idle_, so it returns at
  // once.
  idle_.wait(lock, [this] { return (jobs_.empty() && decoding_ == 0) || workers_.empty(); });
}

std::size_t TextureCache::getPendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inFlight_;
}

}  // namespace tl

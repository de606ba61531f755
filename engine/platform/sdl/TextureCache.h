#pragma once
// Images by asset name. Asynchronous loads decode the file on worker threads (several images at once, one thread
// each, up to a few threads) and create the texture on the main thread (through MainThreadQueue, drained once per
// frame), where the completion also runs; completions come in the order the decodes finish. Such a texture goes
// to the GPU when it is first drawn (Texture2D::createDeferred). Files are read by loadImageFile (PngReader.h). A
// missing or undecodable file completes with null and a warning; it never throws or crashes.
//
// A prefetch decodes an image before anything asks for it (the launcher starts the start-up's sheets while the
// window and renderer are still being made); the decoded pixels wait, with no texture made and no completion run,
// until a load of that name takes them.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace tl {

class Texture2D;

class TextureCache {
 public:
  using Completion = std::function<void(Texture2D* texture)>;

  static TextureCache& getInstance();

  // Loads now (or answers the cached texture); null with a warning when it cannot.
  Texture2D* addImage(const std::string& name);
  // Loads in the background; `completion` runs on the main thread with the texture (cached under `name`) or null.
  // Several requests for one name share one decode.
  void addImageAsync(const std::string& name, Completion completion);
  // Starts decoding `name` on a worker without a texture or a completion; a later addImageAsync or addImage of
  // that name takes the decoded image instead of reading the file again. Needs no renderer yet. A name that is
  // cached, on its way or not found is left alone (its load reports what is wrong).
  void prefetchImage(const std::string& name);
  Texture2D* getTextureForKey(const std::string& name) const;
  // Registers a texture made elsewhere (retained).
  void addTexture(const std::string& name, Texture2D* texture);
  void removeTextureForKey(const std::string& name);
  // Drops every texture (needed before the renderer goes away) and waits for pending decodes.
  void removeAllTextures();
  // Number of asynchronous loads not yet completed.
  std::size_t getPendingCount() const;
  // Blocks until the worker has decoded everything asked for so far; their completions then wait in the
  // main-thread queue for the next frame. For tests and tools that must not depend on how fast a thread runs.
  void waitForDecodes();

 private:
  TextureCache() = default;
  ~TextureCache();
  void workerLoop();
  void ensureWorkers();
  struct Job {
    std::string name;
    std::string path;
    unsigned epoch;
    bool prefetch = false;
  };
  // A prefetched image: decoding, or decoded and not yet asked for, or asked for while still decoding.
  struct Prefetch {
    unsigned epoch = 0;
    SDL_Surface* surface = nullptr;  // owned once decoded
    bool decoded = false;
    bool wanted = false;  // a load asked for it: the worker delivers it as that load's decode
  };
  void deliver(const std::string& name, SDL_Surface* surface, unsigned epoch);
  // The worker's end of a prefetch; answers whether the surface is to be delivered now.
  bool keepPrefetched(const Job& job, SDL_Surface* surface);
  void dropPrefetched();

  std::map<std::string, Texture2D*> textures_;
  std::map<std::string, std::vector<Completion>> waiting_;  // main thread only
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  int decoding_ = 0;                  // workers busy decoding; guarded by mutex_
  std::deque<Job> jobs_;              // guarded by mutex_
  unsigned epoch_ = 0;                // bumped by removeAllTextures; older deliveries are dropped (main thread only)
  std::vector<std::thread> workers_;  // started as jobs need them; guarded by mutex_
  bool stopping_ = false;
  std::size_t inFlight_ = 0;                    // guarded by mutex_
  std::map<std::string, Prefetch> prefetched_;  // guarded by mutex_
};

}  // namespace tl

#pragma once
// Named sprite frames from sheet frame lists (NAME.plist beside NAME.png; an XML property list with a "frames"
// dictionary of "frame" rectangles "{{x,y},{w,h}}" in pixels, top-left origin).
#include <map>
#include <set>
#include <string>

namespace tl {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  // Reads the frame list `plistName` (looked up through FileUtils) and registers its frames against
  // `texture`. Answers false (with a warning) when the file is missing or malformed; frames read before a
  // fault stay registered. A name registered again is replaced.
  bool addSpriteFramesWithFile(const std::string& plistName, Texture2D* texture);
  // Parses frame-list text (for tests and tools).
  bool addSpriteFramesWithString(const std::string& plistText, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  // The frame, or null when none has that name (no warning; Sprite warns once per name).
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  std::size_t getFrameCount() const { return frames_.size(); }

  // Logs "missing sprite frame NAME" the first time a name is asked for and not found; answers true then.
  bool warnMissingOnce(const std::string& name);

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  std::map<std::string, SpriteFrame*> frames_;
  std::set<std::string> warnedMissing_;
};

}  // namespace tl

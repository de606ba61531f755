/*
 * Turns frame-list text into named sprite frames and keeps them for lookup. Loading from a file
 * fetches the text and passes it to the string version, which checks each entry and registers the
 * good ones through addSpriteFrame. The map owns one reference per entry, taken on registration
 * and given back on replacement or removal. A separate set of names keeps the log from repeating
 * itself about missing frames.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/PropertyList.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl/Texture2D.h"

namespace tl {

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache* instance = new SpriteFrameCache();  // outlives every sprite
  return *instance;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, Texture2D* texture) {
  const std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(plistName);
  if (!text) {
    TL_LOG_WARN("missing frame list " + plistName);
    return false;
  }
  // One bad entry is enough for a false answer here, yet the valid frames of the list are
  // registered and usable.
  if (!addSpriteFramesWithString(*text, texture)) {
    TL_LOG_WARN("frame list " + plistName + " could not be read completely");
    return false;
  }
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithString(const std::string& plistText, Texture2D* texture) {
  const std::optional<PlistValue> root = parsePropertyList(plistText);
  const PlistValue* frames = root ? root->find("frames") : nullptr;
  if (!frames || frames->type != PlistValue::Type::Dict) {
    TL_LOG_WARN("frame list without a frames dictionary");
    return false;
  }
  // Without a texture the upper limits are infinite, so only the origin and the positive size of a
  // rectangle are checked.
  const float texW = texture ? static_cast<float>(texture->getPixelsWide()) : INFINITY;
  const float texH = texture ? static_cast<float>(texture->getPixelsHigh()) : INFINITY;
  bool allGood = true;
  for (const auto& [name, entry] : frames->dict) {
    const PlistValue* frameText = entry.find("frame");
    if (!frameText) frameText = entry.find("textureRect");
    const auto numbers = frameText ? parseBracedNumbers(frameText->text, 4) : std::nullopt;
    if (!numbers) {
      TL_LOG_WARN("frame " + name + " has no readable rectangle; skipped");
      allGood = false;
      continue;
    }
    // The numbers 10, 20, 30, 40 give a right edge of 40 and a bottom edge of 60, so the texture
    // must be at least 40 by 60 pixels. The test below is written as a negated whole so that a
    // NaN, which fails every comparison, is rejected too.
    const Rect rect((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
    // A frame outside its texture would sample beyond the image.
    if (!(rect.origin.x >= 0 && rect.origin.y >= 0 && rect.size.width > 0 && rect.size.height > 0 &&
          rect.getMaxX() <= texW && rect.getMaxY() <= texH)) {
      TL_LOG_WARN("frame " + name + " lies outside its texture; skipped");
      allGood = false;
      continue;
    }
    const PlistValue* rotated = entry.find("rotated");
    if (rotated && rotated->text == "true") {
      TL_LOG_WARN("frame " + name + " is rotated in its sheet, which is not supported; skipped");
      allGood = false;
      continue;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect), name);
  }
  return allGood;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retained before the old entry is released: registering the same frame again under its name
  // could otherwise destroy it halfway.
  frame->retain();
  frame->setName(name);
  // An existing entry is left untouched by try_emplace, so the old frame can still be released
  // before it is overwritten.
  auto [it, inserted] = frames_.try_emplace(name, frame);
  if (!inserted) {
    it->second->release();
    it->second = frame;
  }
}

// The pointer is borrowed from the cache; a caller that needs the frame after its removal must
// retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  it->second->release();
  frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
  for (auto& [name, frame] : frames_) frame->release();
  frames_.clear();
  // After a full clear, a name that is still missing is reported afresh.
  warnedMissing_.clear();
}

bool SpriteFrameCache::warnMissingOnce(const std::string& name) {
  if (!warnedMissing_.insert(name).second) return false;
  TL_LOG_WARN("missing sprite frame " + name);
  return true;
}

}  // namespace tl

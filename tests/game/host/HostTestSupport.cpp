#include "tests/game/host/HostTestSupport.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/data/GameDB.h"
#include "game/host/QVCrossPromoData.h"

namespace {

// The sheets with the dialog, button and menu frames (the promotion's own sheet is its own business).
constexpr const char* kSheets[] = {"sheet_b_0", "sheet_b_1"};

const tl::Label* searchLabel(const tl::Node* node, const std::string& text) {
  for (const tl::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<const tl::Label*>(child); label && label->getString() == text) return label;
    if (const tl::Label* found = searchLabel(child, text)) return found;
  }
  return nullptr;
}

}  // namespace

HostTest::HostTest() {
  QVCrossPromoData::destoryInstance();
  GameDB::destoryInstance();
  if (!app.isOpen()) return;
  for (const char* sheet : kSheets) {
    tl::Texture2D* texture = tl::TextureCache::getInstance().addImage(std::string(sheet) + ".png");
    EXPECT_TRUE(texture && tl::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                                      texture))
        << sheet;
  }
  GameDB::getInstance();
  scene = tl::Scene::create();
  root = tl::Layer::create();
  scene->addChild(root);
  app.runScene(scene);
}

HostTest::~HostTest() {
  GameDB::destoryInstance();
  QVCrossPromoData::destoryInstance();
  tl::MainThreadQueue::getInstance().drain();
  // The frames point into textures that go with the surface.
  tl::SpriteFrameCache::getInstance().removeSpriteFrames();
}

GameDB* HostTest::relaunch() {
  GameDB::destoryInstance();
  tl::MainThreadQueue::getInstance().drain();
  tl::UserDefaults::resetInstance();
  QVCrossPromoData::destoryInstance();
  return GameDB::getInstance();
}

void HostTest::answer(const char* method, const char* signature, int value) {
  host.answer(QVInterface::kHostClass, method, signature, value);
}

void HostTest::setLightsOn(bool on) { GameDB::getInstance()->setLightsOn(on); }

void HostTest::tapNode(const tl::Node* node) {
  const tl::Rect rect = worldRect(node);
  app.tap({rect.getMidX(), rect.getMidY()});
}

tl::Label* HostTest::findLabel(const std::string& text, const tl::Node* under) const {
  const tl::Node* start = under ? under : app.runningScene();
  return start ? const_cast<tl::Label*>(searchLabel(start, text)) : nullptr;
}

bool HostTest::showsFrame(const tl::Sprite* sprite, const std::string& frameName) {
  const tl::SpriteFrame* frame = tl::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  return sprite && frame && sprite->getSpriteFrame() == frame;
}

int HostTest::soundsPlayed() { return tl::AudioEngine::getInstance().getPlayCount(); }

tl::Rect HostTest::worldRect(const tl::Node* node) {
  const tl::Size size = node->getContentSize();
  const tl::Vec2 a = node->convertToWorldSpace({0, 0});
  const tl::Vec2 b = node->convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

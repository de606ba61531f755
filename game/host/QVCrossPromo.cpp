/*
 * Builds and runs a picture dialog that promotes another game. start() requests the sprite sheet
 * and raises the stored launch count; isReady() reads that count, so it takes the present launch
 * into account only after start(). init() makes sure the sheet is there, picks the picture by
 * theme, sizes the layer to it and adds the two buttons. Both buttons and the back key end in
 * close(), and closed_ keeps a second press from running the callback again.
 */
#include "game/host/QVCrossPromo.h"
#include "game/data/FontFiles.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/Texture2D.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/host/ConsentBox.h"
#include "game/host/HostLook.h"
#include "game/host/QVCrossPromoData.h"
#include "game/host/QVInterface.h"
#include "game/host/ScreenFit.h"

namespace {

constexpr const char* kPictureBright = "QuboAdBright.png";
constexpr const char* kPictureDark = "QuboAdDark.png";
constexpr const char* kButtonFont = kTitilliumFont;
constexpr tl::Color3B kDownloadTint(19, 165, 191);
constexpr tl::Color3B kNoThanksTint(97, 100, 116);
constexpr float kButtonInset = 200.0f;
constexpr float kButtonY = 115.0f;

bool lightsOn() { return hostLightsOn(); }

}  // namespace

// Last step of both ways of loading. Frames already present count as success, which matters when
// the background load arrives after init() has loaded the sheet itself; the texture is then
// ignored. With no texture it logs a warning and returns false.
bool QVCrossPromo::registerSheet(tl::Texture2D* texture) {
  tl::SpriteFrameCache& frames = tl::SpriteFrameCache::getInstance();
  if (frames.hasSpriteFrame(kPictureBright) && frames.hasSpriteFrame(kPictureDark)) return true;
  if (!texture) {
    TL_LOG_WARN(std::string("cross-promotion sheet missing: ") + kSheetTexture);
    return false;
  }
  if (!frames.addSpriteFramesWithFile(kSheetFrames, texture)) return false;
  texture->setAntiAliasTexParameters();
  return true;
}

bool QVCrossPromo::ensureSheetLoaded() {
  tl::SpriteFrameCache& frames = tl::SpriteFrameCache::getInstance();
  if (frames.hasSpriteFrame(kPictureBright) && frames.hasSpriteFrame(kPictureDark)) return true;
  return registerSheet(tl::TextureCache::getInstance().addImage(kSheetTexture));
}

void QVCrossPromo::loadSheetInBackground() {
  tl::SpriteFrameCache& frames = tl::SpriteFrameCache::getInstance();
  if (frames.hasSpriteFrame(kPictureBright) && frames.hasSpriteFrame(kPictureDark)) return;
  tl::TextureCache::getInstance().addImageAsync(kSheetTexture, [](tl::Texture2D* texture) { registerSheet(texture); });
}

void QVCrossPromo::start() {
  loadSheetInBackground();
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  // A missing key reads 0 and is stored as 1, so after start() the count includes this launch.
  const int launches = store.getIntegerForKey(kBootCountKey, 0);
  // A damaged store may hold anything; the count stops at the top rather than wrap round to "first launch".
  store.setIntegerForKey(kBootCountKey, launches == INT_MAX ? launches : launches + 1);
  store.flushInBackground();
}

bool QVCrossPromo::isReady() {
  QVCrossPromoData* data = QVCrossPromoData::getInstance();
  if (data->launchDecided) return false;
  // The one chance of the launch is spent before the other checks, so a call that fails one of
  // them also leaves later calls with false.
  data->launchDecided = true;
  if (QVInterface::isStoreUnavailable()) return false;
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  // After start() the count is 1 on the first launch and 2 on the second, which is the first to
  // pass.
  if (store.getIntegerForKey(kBootCountKey, 0) <= 1) return false;
  return !store.getBoolForKey(kDownloadedKey, false);
}

QVCrossPromo* QVCrossPromo::getInstance(const Callback& callback) {
  QVCrossPromo* layer = create();
  if (layer) layer->callback_ = callback;
  return layer;
}

QVCrossPromo* QVCrossPromo::create() {
  auto* layer = new QVCrossPromo();
  return tl::finishCreate(layer, layer->init());
}

void QVCrossPromo::callMoreGames() { QVInterface::callPromo(); }

bool QVCrossPromo::init() {
  if (!tl::Layer::init()) return false;
  // The options panel may open the layer in a launch whose title menu never ran start().
  ensureSheetLoaded();
  tl::Sprite* picture = tl::Sprite::createWithSpriteFrameName(lightsOn() ? kPictureBright : kPictureDark);
  // Without the sheet there is no picture, and the layer fails here instead of opening empty.
  if (!picture) return false;
  picture->setAnchorPoint(tl::Vec2(0, 0));
  picture->setPosition(0, 0);
  addChild(picture, 0, kPictureTag);

  setContentSize(picture->getContentSize());
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(tl::Vec2(0.5f, 0.5f));
  // Needs the content size and the centre anchor set above: it scales by the one and positions by
  // the other.
  centreAndFit(*this, tl::Director::getInstance().getVisibleSize());

  buildMenu(picture->getContentSize().width);
  return true;
}

void QVCrossPromo::buildMenu(float pictureWidth) {
  tl::Menu* menu = tl::Menu::create();
  menu->setPosition(0, 0);
  menu->setAnchorPoint(tl::Vec2(0, 0));
  addChild(menu, 1, kMenuTag);
  tl::MenuItemSprite* noThanksItem =
      createLabelledButton(kNoThanksTint, "No, Thanks", kButtonFont, tl::Color3B::WHITE, [this] {
        if (closed_) return;
        hostPlaySound(SoundEffect::ButtonBack);
        close();
      });
  tl::MenuItemSprite* downloadItem =
      createLabelledButton(kDownloadTint, "Download", kButtonFont, tl::Color3B::WHITE, [this] { download(); });
  if (noThanksItem) {
    noThanksItem->setPosition(kButtonInset, kButtonY);
    menu->addChild(noThanksItem, 0, kNoThanksTag);
  }
  if (downloadItem) {
    // Mirrors the other button: on a picture 800 wide they stand at x 200 and 600.
    downloadItem->setPosition(pictureWidth - kButtonInset, kButtonY);
    menu->addChild(downloadItem, 0, kDownloadTag);
  }
}

void QVCrossPromo::onBackButtonPressed() {
  if (closed_) return;
  hostPlaySound(SoundEffect::ButtonBack);
  close();
}

// The choice is stored and its flush started before the host is asked to open the page, so
// isReady() refuses the automatic offer from then on.
void QVCrossPromo::download() {
  if (closed_) return;
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setBoolForKey(kDownloadedKey, true);
  store.flushInBackground();
  setVisible(false);
  callMoreGames();
  close();
}

// closed_ is set first, so a press that arrives during the callback is ignored. The callback runs
// while the layer still has its parent, and from a local copy that does not depend on the member.
void QVCrossPromo::close() {
  closed_ = true;
  setVisible(false);
  // Removing the layer may drop its last reference; it stays alive until the callback and the removal are done.
  retain();
  const Callback callback = callback_;
  if (callback) callback();
  removeFromParent();
  release();
}

void QVCrossPromo::onVisibleSizeChanged(const tl::Size& visibleSize) { centreAndFit(*this, visibleSize); }

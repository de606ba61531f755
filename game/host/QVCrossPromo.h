#pragma once
// A small dialog that advertises another game: a picture with "Download" and "No, Thanks". The title menu
// offers it by itself once per launch from the second launch on; the options panel opens it on request.
// "Download" asks the host to open the promoted game's store page and ends the automatic offers for good.
// The owner's callback runs when the layer closes, just before it removes itself.
#include <functional>

#include "engine/nodes/Layer.h"

namespace tl {
class Texture2D;
}

class QVCrossPromo : public tl::Layer {
 public:
  using Callback = std::function<void()>;

  // Settings-store keys: launches counted by start(), and whether the player chose "Download".
  static constexpr const char* kBootCountKey = "c.qz.ducts.promo.boot";
  static constexpr const char* kDownloadedKey = "c.qz.ducts.promo.z";
  static constexpr const char* kSheetFrames = "sheet_crosspromo-0001-default.plist";
  static constexpr const char* kSheetTexture = "sheet_crosspromo-0001-default.png";
  // Tags of the layer's children.
  static constexpr int kPictureTag = 1;
  static constexpr int kMenuTag = 2;
  static constexpr int kDownloadTag = 3;
  static constexpr int kNoThanksTag = 4;

  // Starts loading the promotion's sprite sheet in the background (once) and counts a launch. The title menu's
  // first frame does not wait for the sheet; a layer built before it has arrived loads it there and then.
  static void start();
  // Whether to offer the layer by itself now: only at the first call of a launch, never on the first launch,
  // and never again after "Download".
  static bool isReady();
  // A new layer that runs `callback` when it closes (auto-released; null when it cannot be built).
  static QVCrossPromo* getInstance(const Callback& callback);
  static QVCrossPromo* create();
  // Asks the host to open the promoted game's page.
  static void callMoreGames();

  bool init() override;
  // The back key closes the layer as "No, Thanks" does.
  void onBackButtonPressed();

  bool isClosed() const { return closed_; }

  // Stays centred on the screen, shrunk to fit a narrow one.
  void onVisibleSizeChanged(const tl::Size& visibleSize) override;

 private:
  static bool ensureSheetLoaded();
  static void loadSheetInBackground();
  static bool registerSheet(tl::Texture2D* texture);
  void buildMenu(float pictureWidth);
  void download();
  void close();

  Callback callback_;
  bool closed_ = false;
};

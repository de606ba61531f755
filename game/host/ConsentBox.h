#pragma once
// Asks players in the European Union whether the ads they see may be personalised. The host decides who is in
// the Union, keeps the answer and tells the ad networks; the box only asks and passes the answer on.
//
// It is shown as the first scene after loading while the host says the question is still open, and over the
// title menu from the options panel. Either way its owner hands it a callback that runs once, after the answer.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"

namespace tl {
class Label;
class Menu;
class MenuItemSprite;
class Scene;
}  // namespace tl

class ConsentBox : public tl::Layer {
 public:
  using Callback = std::function<void()>;

  static constexpr float kWidth = 782.0f;
  // Node name of the consent scene, so that tests and tools can tell it runs.
  static constexpr const char* kSceneName = "ConsentScene";
  // Tags of the box's children.
  static constexpr int kMenuTag = 1;
  static constexpr int kAgreeTag = 2;
  static constexpr int kDenyTag = 3;
  static constexpr int kPrivacyLinkTag = 4;
  static constexpr int kTitleTag = 5;
  static constexpr int kFirstTextTag = 10;  // the four body texts: 10..13
  static constexpr int kTextCount = 4;

  // ---- host calls ----
  // False when the host does not answer.
  static bool getIsEuCitizen();
  // true: personalised ads allowed.
  static void giveConsent(bool personalised);
  static bool getConsentValue();
  static void visitPrivacy();
  // True only for a player in the European Union whose host has no answer yet; everybody else's host is not
  // asked about an earlier answer at all.
  static bool needToShow();

  // ---- box and scene ----
  // Auto-released; null when it cannot be built. The callback runs once, after "I Agree" or "Deny".
  static ConsentBox* create(const Callback& callback);
  // The first scene for a player who still has to answer; once answered it fades to the scene `next` builds
  // (the start-up passes its game scene: the host folder sits below the application).
  static tl::Scene* getConsentScene(const std::function<tl::Scene*()>& next);

  bool init(const Callback& callback);

  // True once an answer has been given (the box is hidden then).
  bool isAnswered() const { return answered_; }

  // Stays centred on the screen, shrunk to fit a narrow one.
  void onVisibleSizeChanged(const tl::Size& visibleSize) override;

 private:
  void buildFrame(bool lightsOn);
  void buildTexts(bool lightsOn);
  void buildMenu(bool lightsOn);
  void answer(bool personalised);

  Callback callback_;
  bool answered_ = false;
  tl::Label* lastText_ = nullptr;  // "For more information visit our", the link follows it
};

// A "pButton.png" item tinted `tint`, both images carrying `text` centred on them. The consent box and the
// cross-promotion layer share this button.
tl::MenuItemSprite* createLabelledButton(const tl::Color3B& tint, const std::string& text, const std::string& font,
                                         const tl::Color3B& textColor, const std::function<void()>& action);

/*
 * Builds two simple scenes from labels on a plain coloured layer: a list of the worlds in the game
 * database, and a consent question answered by tapping one half of the screen. Both start from
 * sceneOnBackground and place their text with addText, in colours chosen by the database's
 * lightsOn flag. The list scene takes its rows from registryOverviewLines and fits them to the
 * visible size. In the question scene a touch reaches ConsentQuestionLayer, which passes the
 * answer to QVInterface and then replaces the running scene with the one from
 * createStartupGameScene.
 */
#include "game/app/PlaceholderScenes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "game/app/StartupRoutes.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/host/QVInterface.h"

namespace {

constexpr const char* kTitleFont = "fonts/asenine.ttf";
constexpr const char* kTextFont = "fonts/TitilliumWeb-Regular.ttf";

struct Theme {
  tl::Color3B background;
  tl::Color3B text;
  tl::Color3B accent;
};
constexpr Theme kLightTheme{{244, 240, 233}, {78, 66, 75}, {19, 187, 165}};
constexpr Theme kDarkTheme{{60, 57, 64}, {233, 233, 233}, {30, 174, 221}};

const Theme& currentTheme() {
  // Without a database the light theme applies; hasInstance is asked first so that getInstance is
  // not called too early.
  const bool lightsOn = !GameDB::hasInstance() || GameDB::getInstance()->lightsOn;
  return lightsOn ? kLightTheme : kDarkTheme;
}

tl::Scene* sceneOnBackground(const char* name, const tl::Color3B& background) {
  // The clear colour belongs to the shared Director, so it outlasts this scene until someone sets
  // it again.
  tl::Director::getInstance().setClearColor(tl::Color4F(background));
  tl::Scene* scene = tl::Scene::create();
  scene->setName(name);
  scene->addChild(tl::LayerColor::create(tl::Color4B(background, 255)), -1);
  return scene;
}

tl::Label* addText(tl::Node* parent, const std::string& text, const char* font, float size, const tl::Color3B& color,
                   const tl::Vec2& position, const tl::Vec2& anchor) {
  tl::Label* label = tl::Label::createWithTTF(text, font, size);
  // Nothing has been added to the parent in this case, so a caller that uses the label must check
  // for null.
  if (!label) return nullptr;
  label->setColor(color);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label);
  return label;
}

int totalMaps(const GameDB& db) {
  int maps = 0;
  for (const auto& world : db.worlds) maps += world->getMapCount();
  return maps;
}

// A tap on either half answers the question once, then the game scene follows.
class ConsentQuestionLayer : public tl::Layer {
 public:
  static ConsentQuestionLayer* create() { return tl::createNode<ConsentQuestionLayer>(); }

  void onEnter() override {
    tl::Layer::onEnter();
    auto* listener = tl::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Turns down new touches once answered; a second finger already down by then is stopped by the
    // check in answer().
    listener->onTouchBegan = [this](tl::Touch*, tl::Event*) { return !answered_; };
    listener->onTouchEnded = [this](tl::Touch* touch, tl::Event*) {
      // Only the place where the finger lifts counts. The exact middle agrees: on a width of 640,
      // x = 320 agrees and 319 denies.
      answer(touch->getLocation().x >= getContentSize().width / 2);
    };
    tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
  }

  void onExit() override {
    // Undoes the registration in onEnter, so that entering again does not leave two listeners.
    tl::Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    tl::Layer::onExit();
  }

 private:
  void answer(bool agree) {
    if (answered_) return;
    // Set before the scene change, so that nothing can answer again or start a second transition
    // during the fade.
    answered_ = true;
    QVInterface::giveConsent(agree);
    tl::Director::getInstance().replaceScene(tl::TransitionFade::create(1.0f, createStartupGameScene()));
  }

  bool answered_ = false;
};

}  // namespace

std::vector<std::string> registryOverviewLines(const GameDB& db) {
  std::vector<std::string> lines;
  lines.reserve(db.worlds.size());
  for (std::size_t i = 0; i < db.worlds.size(); ++i) {
    const int world = static_cast<int>(i);
    const int gameType = gameTypeOfWorld(world);
    // modeNames is read only for a world whose game type is known.
    const std::string mode = gameType == 0 ? "unknown mode" : modeNames[i];
    const int maps = db.worlds[i]->getMapCount();
    lines.push_back("world " + std::to_string(world) + ": " + mode + ", game type " + std::to_string(gameType) + ", " +
                    std::to_string(maps) + (maps == 1 ? " map" : " maps"));
  }
  return lines;
}

tl::Scene* createRegistryOverviewScene() {
  const Theme& theme = currentTheme();
  tl::Scene* scene = sceneOnBackground(kRegistryOverviewSceneName, theme.background);
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();

  addText(scene, "Tubelinker", kTitleFont, 90, theme.accent, {visible.width / 2, visible.height - 60}, {0.5f, 1.0f});
  if (!GameDB::hasInstance()) return scene;
  const GameDB& db = *GameDB::getInstance();
  addText(scene, std::to_string(db.worlds.size()) + " worlds, " + std::to_string(totalMaps(db)) + " maps", kTextFont,
          34, theme.text, {visible.width / 2, visible.height - 170}, {0.5f, 1.0f});

  // Two columns once one would crowd the screen; the rows share what is left below the heading.
  const std::vector<std::string> lines = registryOverviewLines(db);
  if (lines.empty()) return scene;
  constexpr float kTop = 240.0f, kBottom = 40.0f, kMargin = 36.0f, kMaxRowPitch = 52.0f;
  const int columns = lines.size() > 27 ? 2 : 1;
  // Rounds up, so the last column may be shorter: 29 lines in 2 columns give (29 + 1) / 2 = 15
  // rows, with 14 in the second.
  const int rows = static_cast<int>((lines.size() + columns - 1) / columns);
  const float pitch = std::min(kMaxRowPitch, (visible.height - kTop - kBottom) / rows);
  // The full pitch of 52 gives size 28; on tight screens the text stops shrinking at 12.
  const float fontSize = std::max(12.0f, std::floor(pitch * 0.55f));
  const float columnWidth = visible.width / columns;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int column = static_cast<int>(i) / rows;
    const int row = static_cast<int>(i) % rows;
    tl::Label* label = addText(scene, lines[i], kTextFont, fontSize, theme.text,
                               {column * columnWidth + kMargin, visible.height - kTop - row * pitch}, {0.0f, 1.0f});
    // Long mode names shrink to their column rather than run into the next one or off the screen.
    const float room = columnWidth - 2 * kMargin;
    // On a width of 640 with two columns the room is 320 - 72 = 248, so a label 310 wide is scaled
    // to 0.8.
    if (label && label->getContentSize().width > room) label->setScale(room / label->getContentSize().width);
  }
  return scene;
}

tl::Scene* createConsentQuestionScene() {
  const bool lightsOn = !GameDB::hasInstance() || GameDB::getInstance()->lightsOn;
  const tl::Color3B background = lightsOn ? tl::Color3B(250, 244, 225) : tl::Color3B(60, 57, 64);
  const tl::Color3B text = lightsOn ? tl::Color3B(78, 79, 93) : tl::Color3B(236, 232, 221);
  tl::Scene* scene = sceneOnBackground(kConsentQuestionSceneName, background);
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();

  ConsentQuestionLayer* layer = ConsentQuestionLayer::create();
  scene->addChild(layer);
  addText(layer, "Consent Notice", kTextFont, 60, text, {visible.width / 2, visible.height * 0.62f}, {0.5f, 0.5f});
  addText(layer, "May the ads you see be personalised?", kTextFont, 32, text,
          {visible.width / 2, visible.height * 0.55f}, {0.5f, 0.5f});
  // The two answers are centred at a quarter and three quarters of the width, inside the halves
  // the layer tells apart.
  addText(layer, "Deny", kTextFont, 60, {130, 131, 146}, {visible.width * 0.25f, visible.height * 0.42f}, {0.5f, 0.5f});
  addText(layer, "I Agree", kTextFont, 60, {255, 170, 59}, {visible.width * 0.75f, visible.height * 0.42f},
          {0.5f, 0.5f});
  return scene;
}

/*
 * Forwards the start-up routing to ConsentBox and MainScene, handing the box
 * createStartupGameScene as its way onward.
 */
#include "game/app/StartupRoutes.h"

#include "game/host/ConsentBox.h"
#include "game/scene/MainScene.h"

bool startupNeedsConsent() { return ConsentBox::needToShow(); }

tl::Scene* createStartupGameScene() { return MainScene::createScene(); }

tl::Scene* createStartupConsentScene() { return ConsentBox::getConsentScene(createStartupGameScene); }

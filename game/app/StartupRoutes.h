#pragma once
// Where the start-up goes once the game data is in: the consent question when the host says it still has to be
// asked, otherwise the game scene. Until the game scene and the consent box exist, these lead to stand-ins in
// this folder; the engineers who build them switch the three functions over (MainScene::createScene(),
// ConsentBox::needToShow(), ConsentBox::getConsentScene()).
namespace tl {
class Scene;
}

// True when the consent question must come first: only for players in the European Union who have not
// answered yet. Everybody else is not asked about an earlier answer at all.
bool startupNeedsConsent();

// The game scene the start-up leads to (auto-released).
tl::Scene* createStartupGameScene();

// The consent scene; once answered it goes on to createStartupGameScene() (auto-released).
tl::Scene* createStartupConsentScene();

#pragma once
// Where the start-up goes once the game data is in: the consent question when the host says it still has to be
// asked, otherwise the game scene. The consent question is the consent box's; until the game scene joins,
// the game scene here is a stand-in in this folder (to be switched to MainScene::createScene()).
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

#pragma once
// Where the start-up goes once the game data is in: the consent question when the host says it still has to be
// asked, otherwise the game scene. The consent scene goes on to createStartupGameScene() once answered.
namespace tl {
class Scene;
}

// True when the consent question must come first: only for players in the European Union who have not
// answered yet. Everybody else's host is not asked about an earlier answer at all.
bool startupNeedsConsent();

// The game scene the start-up leads to, with the title menu over it (auto-released).
tl::Scene* createStartupGameScene();

// The consent scene (auto-released).
tl::Scene* createStartupConsentScene();

#include "game/app/StartupRoutes.h"

#include "game/app/PlaceholderScenes.h"
#include "game/host/QVInterface.h"

bool startupNeedsConsent() { return QVInterface::getIsEuCitizen() && !QVInterface::consentFBoot(); }

tl::Scene* createStartupGameScene() { return createRegistryOverviewScene(); }

tl::Scene* createStartupConsentScene() { return createConsentQuestionScene(); }

#pragma once
// The seam between the desktop host and what it runs: the launcher creates one application through
// createStartupApplication() and drives its lifecycle (launch finished, background, foreground). Until the game
// library's start-up is hooked in here, it shows an empty scene.
#include <memory>

#include "engine/core/Application.h"

std::unique_ptr<tl::Application> createStartupApplication();

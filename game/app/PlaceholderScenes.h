#pragma once
// Stand-ins for the first scenes while the real ones are being built: an overview of the loaded registry (every
// world with its mode, game type and number of maps) in place of the game scene, and a two-button consent
// question in place of the consent box.
#include <string>
#include <vector>

class GameDB;

namespace tl {
class Scene;
}

// Node names the stand-ins carry, so that tests and tools can tell which scene runs.
inline constexpr const char* kRegistryOverviewSceneName = "RegistryOverview";
inline constexpr const char* kConsentQuestionSceneName = "ConsentQuestion";

// One line per registry world: "world 21: Pipe Connect, game type 7, 40 maps".
std::vector<std::string> registryOverviewLines(const GameDB& db);

tl::Scene* createRegistryOverviewScene();

// The left half of the screen answers "Deny", the right half "I Agree"; the answer goes to the host and the
// game scene follows with a one-second fade.
tl::Scene* createConsentQuestionScene();

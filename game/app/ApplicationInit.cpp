#include "game/app/ApplicationInit.h"

#include <memory>

#include "engine/base/Log.h"
#include "game/app/AppDelegate.h"
#include "game/boards/ModeBoards.h"
#include "game/menus/TitleMenuRegistration.h"

namespace {
// The process-wide owner: exactly one delegate per process.
std::unique_ptr<AppDelegate>& delegateOwner() {
  static std::unique_ptr<AppDelegate> owner;
  return owner;
}
}  // namespace

extern "C" void tubelinker_application_init() {
  TL_LOG_DEBUG("tubelinker: application init");
  registerModeBoards();
  registerTitleMenu();
  std::unique_ptr<AppDelegate>& owner = delegateOwner();
  owner.reset();  // the old delegate goes before its successor claims the application slot
  owner = std::make_unique<AppDelegate>();
}

extern "C" void tubelinker_application_shutdown() { delegateOwner().reset(); }

AppDelegate* tubelinkerAppDelegate() { return delegateOwner().get(); }

/*
 * Records the latest constructed Application for getInstance. Destroying an older one leaves the
 * newer registered, because the destructor clears the pointer only if it is its own.
 */
#include "engine/core/Application.h"

#include "engine/base/Log.h"

namespace tl {

namespace {
Application* gApplication = nullptr;
}

Application::Application() {
  if (gApplication) TL_LOG_WARN("a second application replaces the first");
  gApplication = this;
}

Application::~Application() {
  if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() { return gApplication; }

}  // namespace tl

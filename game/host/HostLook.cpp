/*
 * Keeps one shared look pointer that stays null until install().
 */
#include "game/host/HostLook.h"

namespace {
HostLook* installed = nullptr;
}  // namespace

HostLook* HostLook::current() { return installed; }

void HostLook::install(HostLook* look) { installed = look; }

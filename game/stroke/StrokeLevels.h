#pragma once
// Plugs the one-stroke registry and scene into the menus' seam (OneStrokeLevels). Called once at start-up.
void registerStrokeMode();

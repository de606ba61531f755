#pragma once
// How far a slid tile goes. A release snaps to a whole cell: a movement of more than a fifth of a cell towards
// a free neighbour counts as a full step, and the tile never passes more than one cell nor enters a taken one.

// Cells moved along one axis for a release `cells` cells away from the start (signed). lowFree / highFree: the
// neighbour in the negative / positive direction exists and is empty. Horizontal releases round up (a short
// move left stays); vertical ones round away from zero.
int slideReleaseStep(float cells, bool lowFree, bool highFree, bool roundAwayFromZero);

// The offset (design pixels) a tile follows the finger by while sliding: clamped to one cell towards a free
// neighbour, whole pixels only.
float slideFollowOffset(float offset, float cellSize, bool lowFree, bool highFree);

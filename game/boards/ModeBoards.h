#pragma once
// The boards folder's one entry point: registers one factory per board kind (path drawing, expand, blocks), so
// that a map builds the board of its game type. The application init hook calls it (a static initialiser
// would be dropped silently from a static library); tools and tests that build boards call it too. A new
// board adds its factory in one line there, replacing its kind's placeholder.
void registerModeBoards();

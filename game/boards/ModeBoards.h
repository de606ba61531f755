#pragma once
// The boards folder's one entry point: registers the factory that builds the boards of the modes that take their
// own touches, so that a map builds them for its game type. The application's start-up calls it (a static
// initialiser would be dropped silently from a static library); tools and tests that build boards call it too.
void registerModeBoards();

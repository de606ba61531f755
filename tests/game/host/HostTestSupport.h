#pragma once
// The real engine headless with the menu sheets loaded, a game database over the test's own settings store and
// a fake host, and a running scene to lay the consent box, the promotion layer and the options panel on.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FakeHost.h"
#include "game/host/QVInterface.h"
#include "tests/harness/HeadlessApp.h"

class GameDB;
class TitleMenu;

namespace tl {
class Label;
class Layer;
class Node;
class Scene;
class Sprite;
}  // namespace tl

class HostTest : public ::testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  // Quits and starts again in the same process: the database and the settings are read anew and the
  // promotion's once-per-launch decision is forgotten. Unflushed settings are lost, as they would be.
  GameDB* relaunch();
  // Answers a host method of the game's host class ("()Z": non-zero is true).
  void answer(const char* method, const char* signature, int value);
  void setLightsOn(bool on);

  // A new title menu over the root layer, once the level data is in; the back key goes to it as the game
  // scene hands it on (backKeyUsed keeps its answer).
  TitleMenu* openTitleMenu();

  // Taps the middle of a node (a menu item) and steps a frame.
  void tapNode(const tl::Node* node);
  // The label showing `text` below `root` (default: the running scene), or null.
  tl::Label* findLabel(const std::string& text, const tl::Node* root = nullptr) const;
  // Whether `sprite` shows the frame called `frameName`.
  static bool showsFrame(const tl::Sprite* sprite, const std::string& frameName);
  // Effects started so far (the audio engine counts them, heard or not).
  static int soundsPlayed();
  // A node's rectangle in world space.
  static tl::Rect worldRect(const tl::Node* node);

  // Declared before the app: tearing the scene down may still call the host.
  tl::FakeHost host;
  tl::test::HeadlessApp app;
  tl::Scene* scene = nullptr;  // retained
  // Where the tests put what they show; covers the screen.
  tl::Layer* root = nullptr;
  TitleMenu* menu = nullptr;
  bool backKeyUsed = false;
};

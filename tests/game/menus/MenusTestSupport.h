#pragma once
// The title menu running headless over the generated art: either the shipped levels or a registry the test
// writes (worlds with chosen map counts), a private settings store, and a stand-in layer under the menu where
// the game scene would be.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/nodes/Menu.h"
#include "engine/platform/FakeHost.h"
#include "tests/harness/HeadlessApp.h"

class TitleMenu;
class TitleSubmenu;
class TitleSubmenuItem;

namespace tl {
class Label;
class Layer;
class Node;
class Scene;
}  // namespace tl

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Map counts by world index; worlds not named have no maps. Call before openMenu.
  void useRegistry(const std::map<int, int>& mapCounts);
  // Starts the database (shipped levels unless useRegistry came first) and shows a new title menu.
  TitleMenu* openMenu();
  // Takes the menu away and forgets the database and the loaded settings, as quitting does; the store stays.
  void relaunch();

  // Lets the menu's animations settle.
  void settle(int frames = 90);
  void tapNode(tl::Node* node);
  // Taps the current carousel page and waits for the difficulty menu.
  void enterCurrentPage();
  // From the pages: the page of `mode` by arrows, its difficulty menu, then level set `difficulty`'s grid.
  void openGrid(int page, int difficulty);
  void arrowTo(int page);
  TitleSubmenuItem* levelButton(int i) const;
  tl::Label* levelNumber(int i) const;
  // Marks map `map` of world `world` done, as finishing it would.
  void markDone(int world, int map);

  // The offscreen surface; a fixture may change it before SetUp.
  tl::test::HeadlessApp::Options surface_;
  std::unique_ptr<tl::FakeHost> host_;
  std::unique_ptr<tl::test::HeadlessApp> app_;
  tl::Scene* scene_ = nullptr;
  tl::Layer* gameLayer_ = nullptr;
  TitleMenu* menu_ = nullptr;
  std::string registryDir_;
  bool databaseOpen_ = false;
  // What the menu answered the last back key.
  bool backKeyUsed_ = false;

  // Starts the database (shipped levels unless useRegistry came first).
  void openDatabase();

 private:
  void loadArt();
};

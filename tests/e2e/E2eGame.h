#pragma once
// The whole game, headless: the real start-up over the shipped levels and the generated assets, a fake host
// whose calls can be read back, drawing off, and an Autoplayer that plays levels through injected touches with
// the stored solutions. The settings folder belongs to the test and outlives a relaunch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/FakeHost.h"
#include "game/scene/MainScene.h"
#include "launcher/Autoplayer.h"
#include "tests/harness/HeadlessApp.h"

class E2eGame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the start-up until the game scene is up on `map` of `world`.
  void launch(int world, int map);
  // Runs the start-up until the title menu shows its pages.
  void launchToTitle();
  // Quits as the launcher does (unflushed values are kept) and launches again on `map` of `world`.
  void relaunch(int world, int map);
  // The same, launching to the title menu.
  void relaunchToTitle();

  MainScene* scene() const { return MainScene::getSharedScene(); }
  // Plays the level on the board up to its panel and presses "Next" (a rating box left by an earlier "Next" is
  // closed first); fails the test with the reason when it does not get there.
  void playLevel();
  // Plays every move of the level on the board but its last one; answers that one.
  AutoplayMove playAllButLastMove();

  // The offscreen surface; a fixture may change it before SetUp.
  tl::test::HeadlessApp::Options surface_;
  std::unique_ptr<tl::FakeHost> host_;
  std::unique_ptr<tl::test::HeadlessApp> app_;
  std::unique_ptr<Autoplayer> player_;

 private:
  void openApp();
  void quit();

  std::string settingsDir_;
};

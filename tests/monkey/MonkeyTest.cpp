// Random play over the whole game, headless: taps on whatever can be pressed, taps anywhere, drags, long presses,
// back keys, solved levels (from the stored solutions, so that the level end is reached and played over) and
// relaunches, all drawn from one seed. As it plays it checks what a player must be able to rely on:
//   - nothing logs a warning (and under the sanitizers nothing reports);
//   - the back key always leads out to the title menu and on to the exit screen;
//   - progress (levels done, experience, player level) never goes down, and a relaunch keeps all of it.
// A failure names its seed and event, and the events before it; the same seed plays the same game again.
//
//   TL_MONKEY_SEEDS=7 TL_MONKEY_EVENTS=1000000 build/tests/monkey/monkey_tests   (one seed, a million events)
//   scripts/monkey.sh 20 50000                                                    (seeds 1-20, 50000 each)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "game/data/GameDB.h"
#include "game/data/GameWorld.h"
#include "game/grid/GameMap.h"
#include "game/menus/TitleMenu.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeScene.h"
#include "game/stroke/StrokeTile.h"
#include "game/stroke/StrokeWorld.h"
#include "launcher/StrokeAutoplay.h"
#include "tests/e2e/E2eGame.h"

namespace {

int envInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// The seeds to play: TL_MONKEY_SEEDS=N plays seeds 1..N, TL_MONKEY_SEED_LIST="5 9" exactly those.
std::vector<unsigned> seeds() {
  std::vector<unsigned> out;
  if (const char* list = std::getenv("TL_MONKEY_SEED_LIST"); list && *list) {
    for (char* end = nullptr; *list; list = end) {
      const unsigned long seed = std::strtoul(list, &end, 10);
      if (end == list) break;
      out.push_back(static_cast<unsigned>(seed));
    }
    return out;
  }
  for (int s = 1; s <= envInt("TL_MONKEY_SEEDS", 4); ++s) out.push_back(static_cast<unsigned>(s));
  return out;
}

// Our own generator, so that a seed plays the same game with every compiler and library.
class Random {
 public:
  // The seed is mixed first: neighbouring seeds must not give the same stream shifted by a step.
  explicit Random(std::uint64_t seed) : state_(mix(seed ^ 0x5DEECE66Dull)) {}
  std::uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15ull); }
  int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(n)) : 0; }
  float between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 100000) / 100000.0f; }

 private:
  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

// Everything of the running scene a player could aim at: menu items of enabled menus, and every other shown node
// with an area (tiles, level buttons, pages, boards).
struct Targets {
  std::vector<tl::Node*> buttons;
  std::vector<tl::Node*> nodes;
};

void collect(tl::Node* node, Targets& targets) {
  if (!node->isVisible()) return;
  if (dynamic_cast<tl::MenuItem*>(node)) {
    auto* menu = dynamic_cast<tl::Menu*>(node->getParent());
    if (menu && menu->isEnabled()) targets.buttons.push_back(node);
  } else if (node->getContentSize().width > 0 && node->getContentSize().height > 0) {
    targets.nodes.push_back(node);
  }
  for (tl::Node* child : node->getChildren()) collect(child, targets);
}

// What a player has earned.
struct Progress {
  std::map<std::string, bool> done;  // "world map" for grid and one-stroke levels
  int exp = 0;                       // within the player level
  int playerLevel = 0;
};

Progress readProgress() {
  Progress p;
  GameDB* db = GameDB::getInstance();
  p.exp = db->levelExp;
  p.playerLevel = db->getPlayerLevel();
  for (const auto& world : db->worlds) {
    for (int m = 0; m < world->getMapCount(); ++m) {
      if (GameMap* map = world->getMap(m); map && map->isDone(world->name))
        p.done[world->name + " " + map->name] = true;
    }
  }
  StrokeDB* strokes = StrokeDB::getInstance();
  for (int w = 0; w < strokes->getWorldCount(); ++w) {
    StrokeWorld* world = strokes->getWorld(w);
    for (int m = 0; world && m < world->getMapCount(); ++m) {
      if (StrokeMap* map = world->getMap(m); map && map->isDone(world->getName())) {
        p.done["stroke " + world->getName() + " " + std::to_string(m)] = true;
      }
    }
  }
  return p;
}

// Empty when `now` keeps everything of `before`; otherwise what was lost.
std::string lostProgress(const Progress& before, const Progress& now) {
  std::string lost;
  // Experience counts within the player level: it starts again from the remainder at each new level.
  if (now.playerLevel < before.playerLevel || (now.playerLevel == before.playerLevel && now.exp < before.exp)) {
    lost += "experience went from level " + std::to_string(before.playerLevel) + " + " + std::to_string(before.exp) +
            " to level " + std::to_string(now.playerLevel) + " + " + std::to_string(now.exp) + "; ";
  }
  for (const auto& [level, done] : before.done) {
    if (done && !now.done.count(level)) lost += level + " no longer done; ";
  }
  return lost;
}

class Monkey : public E2eGame, public ::testing::WithParamInterface<unsigned> {
 protected:
  // Each event is logged with what it did, for the failure message.
  void note(const std::string& what) {
    recent_.push_back("#" + std::to_string(event_) + " " + what);
    if (recent_.size() > 25) recent_.pop_front();
  }
  std::string where() const {
    std::string out = "seed " + std::to_string(GetParam()) + ", event " + std::to_string(event_) + "; last events:";
    for (const std::string& line : recent_) out += "\n  " + line;
    return out;
  }

  bool gameEnded() const { return tl::Director::getInstance().isEnding(); }
  tl::Vec2 screen() const {
    const tl::Size size = tl::Director::getInstance().getVisibleSize();
    return tl::Vec2(size.width, size.height);
  }
  tl::Vec2 anywhere() { return tl::Vec2(random_.between(0, screen().x), random_.between(0, screen().y)); }
  static tl::Vec2 centreOf(const tl::Node* node) { return Autoplayer::itemCentre(node); }

  tl::Vec2 aimPoint(bool preferButtons) {
    Targets targets;
    if (tl::Scene* running = tl::Director::getInstance().getRunningScene()) collect(running, targets);
    const std::vector<tl::Node*>& pool = preferButtons && !targets.buttons.empty() ? targets.buttons : targets.nodes;
    if (pool.empty()) return anywhere();
    const tl::Vec2 point = centreOf(pool[static_cast<std::size_t>(random_.below(static_cast<int>(pool.size())))]);
    return tl::Vec2(std::clamp(point.x, 0.0f, screen().x), std::clamp(point.y, 0.0f, screen().y));
  }

  // The back key, pressed again and again, must reach the title menu and then the exit screen; one more press
  // closes the exit screen again.
  bool backKeyLeadsOut() {
    bool sawTitle = false;
    for (int press = 0; press < 20; ++press) {
      MainScene* shared = scene();
      const bool running = shared && shared->isRunning();
      TitleMenu* menu = TitleMenu::getSharedInstance();
      sawTitle |= running && menu && menu->getParent() == shared && menu->isVisible();
      if (running && sawTitle && shared->getExitScreen() && shared->getExitScreen()->isVisible()) {
        app_->pressBack();
        app_->step(30);
        return !scene()->getExitScreen()->isVisible();
      }
      app_->pressBack();
      app_->step(45);
      if (gameEnded()) return false;
    }
    return false;
  }

  // Plays the level on the board from its stored solution, so that the level end comes and random play lands
  // on it; a level without a stored solution is left alone.
  void solveLevel() {
    if (StrokeScene* strokes = StrokeScene::getSharedScene(); strokes && strokes->isRunning()) {
      drawStoredStroke(*strokes);
      return;
    }
    MainScene* shared = scene();
    if (!shared || !shared->isRunning() || !shared->getActiveMap() || !shared->getBoard()) return;
    const AutoplayPlan plan = player_->planActiveLevel();
    if (!plan.error.empty()) return;
    std::string ignored;
    for (const AutoplayMove& move : plan.moves) {
      if (!scene() || scene()->flags().solvedLatch || !player_->playMove(move, ignored)) break;
    }
  }

  // Draws the one-stroke figure's stored stroke with one finger, dot to dot, as a player who knows it would.
  void drawStoredStroke(StrokeScene& strokes) {
    StrokeMap* board = strokes.getBoard();
    if (!board || strokes.isLevelEndShowing()) return;
    const std::vector<StrokeTile*>& dots = board->getDots();
    if (dots.size() < 2) return;
    const auto at = [board](const StrokeTile* tile) { return board->convertToWorldSpace(tile->getPosition()); };
    app_->touchBegan(at(dots.front()));
    app_->step(1);
    for (std::size_t i = 1; i < dots.size(); ++i) {
      for (const float t : {0.34f, 0.67f, 1.0f}) {
        app_->touchMoved(tl::Vec2::lerp(at(dots[i - 1]), at(dots[i]), t));
        app_->step(1);
      }
    }
    app_->touchEnded(at(dots.back()));
    app_->step(1);
  }

  // One random event; false once an invariant broke (the test has failed then).
  bool playOneEvent() {
    const int roll = random_.below(1000);
    if (roll < 300) {
      const tl::Vec2 p = aimPoint(true);
      note("tap button at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
      app_->tap(p);
    } else if (roll < 500) {
      const tl::Vec2 p = aimPoint(false);
      note("tap node at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
      app_->tap(p);
    } else if (roll < 600) {
      const tl::Vec2 p = anywhere();
      note("tap at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
      app_->tap(p);
    } else if (roll < 720) {
      const tl::Vec2 from = aimPoint(false);
      const tl::Vec2 to = random_.below(2) ? aimPoint(false) : anywhere();
      note("drag " + std::to_string(int(from.x)) + "," + std::to_string(int(from.y)) + " -> " +
           std::to_string(int(to.x)) + "," + std::to_string(int(to.y)));
      app_->drag(from, to, 2 + random_.below(12));
    } else if (roll < 770) {
      const tl::Vec2 p = aimPoint(random_.below(2) == 0);
      const int frames = 30 + random_.below(90);
      note("long press at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " for " +
           std::to_string(frames));
      app_->touchBegan(p);
      app_->step(frames);
      app_->touchEnded(p);
      app_->step(1);
    } else if (roll < 900) {
      note("back key");
      app_->pressBack();
    } else if (roll < 940) {
      note("solve the level");
      solveLevel();
    } else if (roll < 990) {
      const int frames = 30 + random_.below(150);
      note("wait " + std::to_string(frames) + " frames");
      app_->step(frames);
    } else if (roll < 997) {
      note("back key until the exit screen");
      if (!backKeyLeadsOut()) {
        ADD_FAILURE() << "the back key did not lead out to the title menu and the exit screen; " << where();
        return false;
      }
    } else {
      return relaunchAndCompare("relaunch");
    }
    app_->step(random_.below(8));
    if (random_.below(20) == 0) {
      // Now and then a frame is drawn, so that drawing meets every state too.
      tl::Director::getInstance().setDrawingEnabled(true);
      app_->step(1);
      tl::Director::getInstance().setDrawingEnabled(false);
    }
    return true;
  }

  bool relaunchAndCompare(const std::string& why) {
    note(why);
    ++relaunches_;
    const Progress before = best_;
    if (random_.below(3) == 0 && !GameDB::getInstance()->worlds.empty()) {
      // Straight into a level of a random world that has maps, as --world/--map does.
      std::vector<int> worlds;
      GameDB* db = GameDB::getInstance();
      for (std::size_t w = 1; w < db->worlds.size(); ++w) {
        if (db->worlds[w]->getMapCount() > 0) worlds.push_back(static_cast<int>(w));
      }
      const int world =
          worlds.empty() ? 1 : worlds[static_cast<std::size_t>(random_.below(static_cast<int>(worlds.size())))];
      const int map = random_.below(std::max(1, db->worlds[static_cast<std::size_t>(world)]->getMapCount()));
      note("relaunch into world " + std::to_string(world) + " map " + std::to_string(map));
      relaunch(world, map);
    } else if (random_.below(2) == 0 && StrokeDB::getInstance()->getWorldCount() > 0) {
      // Into a one-stroke figure, as choosing it on the first page does (the pages are a few taps away).
      relaunchToTitle();
      if (HasFatalFailure()) return false;
      StrokeDB* strokes = StrokeDB::getInstance();
      const int world = random_.below(strokes->getWorldCount());
      const int count = strokes->getWorld(world) ? strokes->getWorld(world)->getMapCount() : 0;
      const int map = random_.below(std::max(1, count));
      note("into one-stroke world " + std::to_string(world) + " map " + std::to_string(map));
      std::string reason;
      if (count > 0 && !openStrokeLevel(*player_, world, map, reason)) {
        ADD_FAILURE() << reason << "; " << where();
        return false;
      }
    } else {
      relaunchToTitle();
    }
    if (HasFatalFailure()) return false;
    const std::string lost = lostProgress(before, readProgress());
    if (!lost.empty()) {
      ADD_FAILURE() << "a relaunch lost progress: " << lost << where();
      return false;
    }
    return true;
  }

  // What the run reached, printed at its end so that a change that shuts the monkey out of a screen shows.
  void tally() {
    MainScene* shared = scene();
    if (!shared || !shared->isRunning()) {
      StrokeScene* strokes = StrokeScene::getSharedScene();
      const bool inStroke = strokes && strokes->isRunning();
      ++(inStroke ? strokeEvents_ : framesElsewhere_);
      const bool strokeEnd = inStroke && strokes->isLevelEndShowing();
      if (strokeEnd && !wasStrokeEnd_) ++strokeEnds_;
      wasStrokeEnd_ = strokeEnd;
      return;
    }
    if (shared->getActiveMap() && shared->getBoard()) worldsPlayed_[GameDB::getInstance()->activeWorldID]++;
    if (shared->flags().levelEndShowing && !wasLevelEnd_) ++levelEnds_;
    wasLevelEnd_ = shared->flags().levelEndShowing;
  }
  void printTally() const {
    std::string worlds;
    for (const auto& [world, events] : worldsPlayed_) worlds += " " + std::to_string(world);
    std::printf(
        "seed %u: %d events, %d level ends, %d relaunches, %d events in one-stroke levels (%d level ends), %d "
        "elsewhere, "
        "grid worlds:%s\n",
        GetParam(), event_ - 1, levelEnds_, relaunches_, strokeEvents_, strokeEnds_, framesElsewhere_, worlds.c_str());
  }

  Random random_{1};
  std::map<int, int> worldsPlayed_;
  int levelEnds_ = 0;
  int relaunches_ = 0;
  int strokeEvents_ = 0;
  int strokeEnds_ = 0;
  bool wasStrokeEnd_ = false;
  int framesElsewhere_ = 0;
  bool wasLevelEnd_ = false;
  std::deque<std::string> recent_;
  int event_ = 0;
  Progress best_;
};

}  // namespace

TEST_P(Monkey, RandomPlayLosesNothingAndNeverGetsStuck) {
  random_ = Random(GetParam());
  const int events = envInt("TL_MONKEY_EVENTS", 2500);
  launchToTitle();
  if (HasFatalFailure()) return;
  srand48(GetParam());  // the game's own shuffles follow the seed too
  best_ = readProgress();
  for (event_ = 1; event_ <= events; ++event_) {
    const std::size_t warningsBefore = app_->warnings().size();
    if (!playOneEvent()) return;
    tally();
    if (app_->warnings().size() != warningsBefore) {
      ADD_FAILURE() << "warning: " << app_->warnings().back() << "; " << where();
      return;
    }
    if (gameEnded()) {
      // The exit screen's quit was pressed: the player starts the game again.
      if (!relaunchAndCompare("the game quit; relaunch")) return;
      continue;
    }
    if (event_ % 25 == 0) {
      const Progress now = readProgress();
      if (const std::string lost = lostProgress(best_, now); !lost.empty()) {
        ADD_FAILURE() << "progress went down: " << lost << where();
        return;
      }
      best_ = now;
    }
  }
  note("final back keys");
  if (!gameEnded() && !backKeyLeadsOut()) ADD_FAILURE() << "the back key did not lead out at the end; " << where();
  best_ = readProgress();
  relaunchAndCompare("final relaunch");
  printTally();
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

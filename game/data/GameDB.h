#pragma once
// The game's single database: settings and progress (written through to the user-defaults store), the registry
// of grid worlds and maps, the whole level-data text, the active world, map and difficulty, the hint stock and
// experience, the theme and audio switches, and the sound table.
//
// It is also the SAX delegate that reads the registry "mapsreg.mdata". Registry elements that break the expected
// shape (a map before any world, a missing or non-numeric attribute) are skipped with a warning.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/platform/SAXParser.h"
#include "game/data/ColorTables.h"
#include "game/data/GameWorld.h"
#include "game/data/SoundEffect.h"
#include "game/data/WorldTables.h"

class GameMap;

class GameDB : public tl::Ref, public tl::SAXDelegator {
 public:
  // ---- life ----
  // The one instance; the first call builds it (reads settings and the registry, starts the level-data read).
  static GameDB* getInstance();
  // Releases the instance; the next getInstance builds a new one (a relaunch, for tests).
  static void destoryInstance();
  // Allocates a database with the defaults and runs initGame; the caller owns the one reference.
  static GameDB* create();
  // True while an instance exists, without creating one.
  static bool hasInstance();

  ~GameDB() override;

  // ---- registry reading (initGame) ----
  bool parseXMLFile(const std::string& path);
  void startElement(void* ctx, const char* name, const char** attributes) override;
  void endElement(void* ctx, const char* name) override;
  void textHandler(void* ctx, const char* text, int length) override;

  // ---- active selection and navigation ----
  // Null when activeWorldID is outside the registry.
  GameWorld* getActiveWorld() const;
  // Null when the active world or activeMapID is outside the registry.
  GameMap* getActiveMap() const;
  // "UNDEFINED" when activeWorldID is -1 (or outside the known worlds).
  std::string getActiveModeName() const;
  // The game type of the active world; GameType::None when the world index is outside the known worlds.
  GameType getActiveGameType() const;
  void setActiveWorldID(int id);
  void setActiveMapID(int id);
  void setDifficulty(int d);
  // Only the last map of a Master world has no successor (nor a map whose next world is missing or empty).
  bool hasNextMap() const;
  // Moves to the next map, or from a world's last map to map 0 of the next world one difficulty up.
  bool selectNextMap();
  // Experience for finishing the active map; 0 for a map already done unless countAgain.
  int getActiveMapExp(bool countAgain = false);
  bool tilesHaveShadows() const;
  int getLastSelectedTitlePage();
  void setLastSelectedTitlePage(int page);
  // The part of levelData a map covers; empty when the slice lies outside the text.
  std::string_view getLevelSlice(const GameMap& map) const;

  // ---- progression ----
  int getNextExp() const;
  int getLevelExp() const { return levelExp; }
  int getPlayerLevel() const { return playerLevel; }
  int getHints() const { return hints; }
  // Sets the experience inside the level and carries whole levels.
  void setEXP(int exp);
  void setHints(int n);
  // 0 no hint possible on the active map now, 2 none left in stock, 1 a hint can be used.
  int canUseHint();
  // Applies one hint on the active map: 0 when the stock is empty, else the map's result (-1 nothing placed).
  int grantHint(bool charge);
  // Re-applies one hint without looking at or charging the stock.
  int recoverHint();
  int totalAviableHints();
  int possibleHintNumber();
  void addBootCount();
  bool canShowRatingBox() const;
  // Reports the completion of the active mode's world at the active difficulty to the host.
  void updateAchievements();

  // ---- colours, theme, sounds ----
  const ColorScheme* getCurrentColorSheme() const;
  void rollZColor();
  int dadThemesID() const;
  tl::Color3B getDaDColor(int i) const;
  // Line colour k of the current theme (black outside the table).
  tl::Color3B getLineColor(int k) const;
  // The title-menu page colour of a mode in the current theme.
  tl::Color3B getPageColor(int mode) const;
  void setLightsOn(bool on);
  void setAudioEnabled(bool on);
  void preloadSounds();
  void playSE(int n);
  void playSE(int n, float pitch);
  void playSE(SoundEffect effect, float pitch = 1.0f) { playSE(soundEffectNumber(effect), pitch); }

  // Effect number -> file name; playSE takes these numbers, -1 plays nothing.
  static const std::array<const char*, 10> _sfxDB;

  // ---- fields ----
  int bootCount = 0;
  int slideAxis = 0;
  unsigned int launchSeed = 0;
  bool levelDataReady = false;
  bool tileShadowsOn = false;
  bool wallShadowsOn = false;
  int titlePage = 0;
  bool useBaseScheme = false;
  std::string levelData;
  int colorSchemeIndex = kNeutralColorScheme;
  int difficulty = 0;
  int levelExp = 0;
  int playerLevel = 0;
  int hints = 5;
  bool lightsOn = true;
  int activeWorldID = 0;
  int activeMapID = 0;
  std::vector<std::unique_ptr<GameWorld>> worlds;
  bool audioEnabled = true;
  // Set when "mapsdat" could not be read; levelDataReady then stays false.
  bool levelDataMissing = false;

 private:
  GameDB();
  void initGame();
  void readStoredProgress();
  void requestLevelData();
  void onLevelDataRead(bool ok, std::string contents);
  void guardActiveSelection();
  void addRegistryWorld(const char* const* attributes);
  void addRegistryMap(const char* const* attributes);

  // Maps after a rejected world element are skipped with it instead of joining the world before.
  bool registryAcceptsMaps_ = false;
  // Lets the level-data completion notice that its database was destroyed before the read finished.
  std::shared_ptr<bool> alive_;
};

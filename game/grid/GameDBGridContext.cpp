/*
 * Answers the grid's questions from the game database. Each call fetches the GameDB singleton anew
 * and keeps no copy, so a changed selection shows at the next call. Data errors bypass the
 * database and go to the host through QVInterface.
 */
#include "game/grid/GameDBGridContext.h"

#include "game/data/GameDB.h"
#include "game/host/QVInterface.h"

namespace {
GameDB& db() { return *GameDB::getInstance(); }
}  // namespace

int GameDBGridContext::activeWorldID() const { return db().activeWorldID; }
int GameDBGridContext::activeMapID() const { return db().activeMapID; }
int GameDBGridContext::difficulty() const { return db().difficulty; }
GameType GameDBGridContext::activeGameType() const { return db().getActiveGameType(); }
unsigned GameDBGridContext::launchSeed() const { return db().launchSeed; }
// Hands out a reference to the database's own string, so it follows later changes to levelData.
const std::string& GameDBGridContext::levelData() const { return db().levelData; }
int GameDBGridContext::slideAxis() const { return db().slideAxis; }
// Writes through to the database, where slideAxis reads it back.
void GameDBGridContext::setSlideAxis(int axis) { db().slideAxis = axis; }
bool GameDBGridContext::tilesHaveShadows() const { return db().tilesHaveShadows(); }
void GameDBGridContext::playSound(SoundEffect effect) { db().playSE(effect); }

void GameDBGridContext::playPitchedSound(SoundEffect effect, float pitch) { db().playSE(effect, pitch); }
void GameDBGridContext::reportDataError(int code) { QVInterface::sendErrorMSG(code); }

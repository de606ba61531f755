#include "game/stroke/StrokeScene.h"

void StrokeScene::showLevelEnd() {}

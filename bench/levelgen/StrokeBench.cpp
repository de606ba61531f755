// Speed of the one-stroke mode: generating and validating its 400 figures, and the board's handling of one
// touch move on the largest shipped figure (the work done per finger event while drawing).
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeTile.h"
#include "tools/levelgen/stroke/StrokeLevels.h"
#include "tools/levelgen/stroke/StrokeValidator.h"

namespace {

using namespace levelgen;

void BM_StrokeGenerate400(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(generateStrokeSet());
}
BENCHMARK(BM_StrokeGenerate400)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_StrokeValidate400(benchmark::State& state) {
  for (auto _ : state) {
    const StrokeReport report = validateStrokeFolder(TL_LEVEL_DIR, false);
    if (!report.ok()) state.SkipWithError("the shipped figures do not validate");
  }
}
BENCHMARK(BM_StrokeValidate400)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The figure with the most lines in the set.
std::string largestFigure() {
  std::string best;
  int lines = -1;
  for (const StrokeWorldSet& world : generateStrokeSet()) {
    for (const StrokeLevel& level : world.maps) {
      if (level.stats.segments > lines) {
        lines = level.stats.segments;
        best = writeStrokeLevel(level.figure);
      }
    }
  }
  return best;
}

// Alternates two finger positions a third of the way along the first line: each move aims the band (target
// choice over the end dot's neighbours, the rules of isPathPossible) without completing the line.
void BM_StrokeTouchMoveLargestFigure(benchmark::State& state) {
  const tl::LogSink previous = tl::setLogSink([](tl::LogLevel, const std::string&) {});  // no sprite sheets here
  StrokeMap* board = StrokeMap::create();
  board->retain();
  board->loadFromText(largestFigure());
  board->buildContent(false);
  board->onEnter();
  const std::vector<StrokeTile*>& dots = board->getDots();
  // Half the stroke drawn first, so the rules have a long stroke to look through.
  board->onTouch(dots.front()->getPosition());
  for (std::size_t i = 1; i <= dots.size() / 2; ++i) {
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
      board->onMoved(tl::Vec2::lerp(dots[i - 1]->getPosition(), dots[i]->getPosition(), t));
    }
  }
  const std::size_t k = dots.size() / 2;
  const tl::Vec2 a = tl::Vec2::lerp(dots[k]->getPosition(), dots[k + 1]->getPosition(), 0.2f);
  const tl::Vec2 b = tl::Vec2::lerp(dots[k]->getPosition(), dots[k + 1]->getPosition(), 0.3f);
  bool flip = false;
  for (auto _ : state) {
    board->onMoved(flip ? a : b);
    flip = !flip;
  }
  state.counters["points"] = static_cast<double>(dots.size());
  board->finalizeTouches();
  board->onExit();
  StrokeMapHelper::getInstance()->stroke.clear();
  board->release();
  tl::AutoreleasePool::current().clear();
  tl::setLogSink(previous);
}
BENCHMARK(BM_StrokeTouchMoveLargestFigure)->Unit(benchmark::kMicrosecond);

}  // namespace

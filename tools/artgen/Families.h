#pragma once
// The frame families. Each adds its frames, with names, sizes, sheets and drawing code, to the list.
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Frame.h"

namespace artgen {

void addTileSkinFrames(FrameList& out);    // line pieces of every skin, plain and border sets, line heads
void addBoardFrames(FrameList& out);       // cell backs, blocks, knots, dots, stones, cross path, tray slots
void addButtonFrames(FrameList& out);      // game-scene buttons and icons, bars, badges, level end, exit screen
void addDialogFrames(FrameList& out);      // dialog end caps and stretchable middles
void addMenuFrames(FrameList& out);        // title menu: page frames, mode icons, difficulty, options
void addTutorialFrames(FrameList& out);    // help pictures (before and after), arrow, hands and finger
void addOneStrokeFrames(FrameList& out);   // one-stroke dots, lines and arrows
void addCrossPromoFrames(FrameList& out);  // the cross-promotion picture

// Every frame of the game, in a fixed order.
FrameList buildManifest();

// Throws std::runtime_error when a name is empty, does not end in ".png" or is used twice, or a size is not
// positive.
void checkManifest(const FrameList& frames);

}  // namespace artgen

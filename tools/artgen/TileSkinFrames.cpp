// The line pieces of the tile skins. The board turns some pieces of two skins by an extra quarter turn (the
// sliding skin adds 90 degrees to its corner and end, the drag skin to its end), so those frames are drawn a
// quarter turn back: on the board every piece then shows straight right–left, corner down–left, end open
// downward.
#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/LineSkins.h"

namespace artgen {

namespace {

struct SkinFrame {
  const char* name;
  LineLook look;
  Piece piece;
  int extraTurn;  // degrees the board adds to this piece
  bool border;
};

constexpr int kTile = 192;
constexpr int kSmallTile = 160;

const SkinFrame kSkinFrames[] = {
    {"t45degree1.png", LineLook::Chamfer, Piece::Straight, 0, false},
    {"t45degree2.png", LineLook::Chamfer, Piece::Corner, 0, false},
    {"t45degree3.png", LineLook::Chamfer, Piece::End, 0, false},
    {"t90degree1.png", LineLook::Square, Piece::Straight, 0, false},
    {"t90degree2.png", LineLook::Square, Piece::Corner, 0, false},
    {"t90degree3.png", LineLook::Square, Piece::End, 0, false},
    {"t90rails1.png", LineLook::SquareRails, Piece::Straight, 0, false},
    {"t90rails2.png", LineLook::SquareRails, Piece::Corner, 0, false},
    {"t90rails3.png", LineLook::SquareRails, Piece::End, 0, false},
    {"tLoops1.png", LineLook::Round, Piece::Straight, 0, false},
    {"tLoops2.png", LineLook::Round, Piece::Corner, 0, false},
    {"tLoops3.png", LineLook::Round, Piece::End, 0, false},
    {"tLoopsRails1.png", LineLook::RoundRails, Piece::Straight, 0, false},
    {"tLoopsRails2.png", LineLook::RoundRails, Piece::Corner, 0, false},
    {"tLoopsRails3.png", LineLook::RoundRails, Piece::End, 0, false},
    {"tPipes1.png", LineLook::Pipe, Piece::Straight, 0, false},
    {"tPipes2.png", LineLook::Pipe, Piece::Corner, 0, false},
    {"tPipes3.png", LineLook::Pipe, Piece::End, 0, false},
    {"tThinEdges1.png", LineLook::Thin, Piece::Straight, 0, false},
    {"tThinEdges2.png", LineLook::Thin, Piece::Corner, 0, false},
    {"tThinEdges3.png", LineLook::Thin, Piece::End, 0, false},
    {"t45degreeBorder1.png", LineLook::Chamfer, Piece::Straight, 0, true},
    {"t45degreeBorder2.png", LineLook::Chamfer, Piece::Corner, 0, true},
    {"t45degreeBorder3.png", LineLook::Chamfer, Piece::End, 0, true},
    {"t90degreeBorder1.png", LineLook::Square, Piece::Straight, 0, true},
    {"t90degreeBorder2.png", LineLook::Square, Piece::Corner, 0, true},
    {"t90degreeBorder3.png", LineLook::Square, Piece::End, 0, true},
    {"t90railsBorder1.png", LineLook::SquareRails, Piece::Straight, 0, true},
    {"t90railsBorder2.png", LineLook::SquareRails, Piece::Corner, 0, true},
    {"t90railsBorder3.png", LineLook::SquareRails, Piece::End, 0, true},
    {"tLoopsBorder1.png", LineLook::Round, Piece::Straight, 0, true},
    {"tLoopsBorder2.png", LineLook::Round, Piece::Corner, 0, true},
    {"tLoopsBorder3.png", LineLook::Round, Piece::End, 0, true},
    {"tLoopsRailsBorder1.png", LineLook::RoundRails, Piece::Straight, 0, true},
    {"tLoopsRailsBorder2.png", LineLook::RoundRails, Piece::Corner, 0, true},
    {"tLoopsRailsBorder3.png", LineLook::RoundRails, Piece::End, 0, true},
    {"tPipesBorder1.png", LineLook::Pipe, Piece::Straight, 0, true},
    {"tPipesBorder2.png", LineLook::Pipe, Piece::Corner, 0, true},
    {"tPipesBorder3.png", LineLook::Pipe, Piece::End, 0, true},
    {"tThinEdgesBorder1.png", LineLook::Thin, Piece::Straight, 0, true},
    {"tThinEdgesBorder2.png", LineLook::Thin, Piece::Corner, 0, true},
    {"tThinEdgesBorder3.png", LineLook::Thin, Piece::End, 0, true},
    {"slideThePipe1.png", LineLook::Slide, Piece::Straight, 0, false},
    {"slideThePipe2.png", LineLook::Slide, Piece::Corner, 90, false},
    {"slideThePipe3.png", LineLook::Slide, Piece::End, 90, false},
    {"dragMode1.png", LineLook::Drag, Piece::Straight, 0, false},
    {"dragMode2.png", LineLook::Drag, Piece::Corner, 0, false},
    {"dragMode4.png", LineLook::Drag, Piece::End, 90, false},
    {"flow1.png", LineLook::Flow, Piece::Straight, 0, false},
    {"flow2.png", LineLook::Flow, Piece::Corner, 0, false},
    {"flow3.png", LineLook::Flow, Piece::End, 0, false},
    {"onelinePath2.png", LineLook::OneLine, Piece::Straight, 0, false},
    {"onelinePath3.png", LineLook::OneLine, Piece::Corner, 0, false},
    {"onelinePath1.png", LineLook::OneLine, Piece::End, 0, false},
    {"onelinePathAddition2.png", LineLook::OneLineOverlay, Piece::Straight, 0, false},
    {"onelinePathAddition3.png", LineLook::OneLineOverlay, Piece::Corner, 0, false},
    {"onelinePathAddition0.png", LineLook::OneLineOverlay, Piece::End, 0, false},
    {"onelinePathAddition1.png", LineLook::OneLineOverlayOpen, Piece::End, 0, false},
    {"flow1_1.png", LineLook::ColorFlow, Piece::Straight, 0, false},
    {"flow2_1.png", LineLook::ColorFlow, Piece::Corner, 0, false},
    {"flow3_1.png", LineLook::ColorFlow, Piece::End, 0, false},
    {"flow1_2.png", LineLook::ColorFlowLayer, Piece::Straight, 0, false},
    {"flow2_2.png", LineLook::ColorFlowLayer, Piece::Corner, 0, false},
    {"flow3_2.png", LineLook::ColorFlowLayer, Piece::End, 0, false},
};

void addSkinFrame(FrameList& out, const SkinFrame& f) {
  const int cell = static_cast<int>(nativeCell(f.look));
  FrameRecipe recipe;
  recipe.name = f.name;
  recipe.width = recipe.height = cell;
  recipe.sheet = cell == kTile ? Sheet::Map : Sheet::MapI1;
  recipe.draw = [f, cell](cairo_t* cr) {
    // Undo the board's extra turn so the piece ends up in its unturned layout.
    cairo_translate(cr, cell / 2.0, cell / 2.0);
    cairo_rotate(cr, degrees(-f.extraTurn));
    cairo_translate(cr, -cell / 2.0, -cell / 2.0);
    drawLinePiece(cr, f.look, f.piece, cell, Ink{}, f.border);
  };
  out.push_back(std::move(recipe));
}

// A line head in a small cell: a disc, optionally with the line leaving it downward.
FrameRecipe headFrame(const char* name, double radius, double stubWidth, double ringWidth = 0) {
  FrameRecipe recipe;
  recipe.name = name;
  recipe.width = recipe.height = kSmallTile;
  recipe.sheet = Sheet::MapI1;
  recipe.draw = [radius, stubWidth, ringWidth](cairo_t* cr) {
    const double c = kSmallTile / 2.0;
    if (stubWidth > 0) strokeLine(cr, c, c, c, kSmallTile + stubWidth, stubWidth, kWhite, CAIRO_LINE_CAP_BUTT);
    if (ringWidth > 0) {
      circlePath(cr, c, c, radius);
      cairo_set_line_width(cr, ringWidth);
      setColor(cr, kWhite);
      cairo_stroke(cr);
    } else {
      fillCircle(cr, c, c, radius, kWhite);
    }
  };
  return recipe;
}

}  // namespace

void addTileSkinFrames(FrameList& out) {
  for (const auto& f : kSkinFrames) addSkinFrame(out, f);
  // One-line heads: the open start of the path and its light ring.
  out.push_back(headFrame("onelinePathStart.png", 46, 0));
  out.push_back(headFrame("onelinePathAdditionStart.png", 19, 0, 8));
  // Colour-connect dots, unjoined (a disc) and joined (the disc with its line leaving downward), each as the
  // line colour and the narrower second colour layer.
  out.push_back(headFrame("flowStart.png", 48, 0));
  out.push_back(headFrame("flowStart2.png", 27, 0));
  out.push_back(headFrame("flow0_1.png", 48, 52));
  out.push_back(headFrame("flow0_2.png", 27, 20));
}

}  // namespace artgen

// The game scene's help pages, one per grid mode that has its own; the loop page serves the other turning modes.
#include <vector>

#include "game/scene/HelpLayer.h"

namespace {

// Pairs game types with their help pages and looks a page up by type. The table sits in one
// function-local static vector, built the first time a page is asked for and kept for the rest of
// the run. HelpLayer::pageFor walks it from the front and hands out a reference into it. The last
// entry doubles as the answer for a type that has no entry of its own, so a new page belongs ahead
// of it.
struct TypePage {
  GameType gameType;
  HelpPage page;
};

// Being static inside the function, the vector is ready no matter in which order the globals of
// other files are set up, and the language runs its initialiser just once.
const std::vector<TypePage>& helpPages() {
  using enum HelpInk;
  // The braces fill HelpPage by position, so the values must keep the order of its fields. Three
  // pages hold a null pair in place of a second pair of images; code that reads a page has to
  // expect that. The text is rows of runs, each run with its own ink. Runs have no spaces at their
  // ends, so the gaps between them must come from the code that draws them.
  static const std::vector<TypePage> pages = {
      {GameType::ColorLoops,
       {{"tutorialColorLoopsBright1.png", "tutorialColorLoopsBright2.png"},
        {"tutorialColorLoopsDark1.png", "tutorialColorLoopsDark2.png"},
        false,
        HelpFinger::First,
        0.5f,
        {{{Normal, "Tap on the cells to rotate them. To complete"}},
         {{Normal, "the stage"}, {Highlight, "every piece"}, {Normal, "needs to be"}, {Highlight, "connected!"}}}}},
      {GameType::PipeConnect,
       {{"tutorialDragConnectBright1.png", "tutorialDragConnectBright2.png"},
        {"tutorialDragConnectDark1.png", "tutorialDragConnectDark2.png"},
        false,
        HelpFinger::Second,
        0.5f,
        {{{Highlight, "Drag"}, {Normal, "and"}, {Highlight, "drop"}, {Normal, "the pieces from below onto the board."}},
         {{Normal, "Connect the colors and keep the paths"}, {Emphasis, "closed."}}}}},
      {GameType::Slide,
       {{"tutorialSlideBright1.png", "tutorialSlideBright2.png"},
        {"tutorialSlideDark1.png", "tutorialSlideDark2.png"},
        false,
        HelpFinger::None,
        0.0f,
        {{{Normal, "Touch and swipe over the blocks to move them."}},
         {{Normal, "Complete the path and keep it"}, {Emphasis, "closed!"}}}}},
      {GameType::ColorConnect,
       {{"tutorialFlow1.png", "tutorialFlow2.png"},
        {nullptr, nullptr},
        false,
        HelpFinger::Second,
        0.45f,
        {{{Normal, "Draw lines starting from a dot and connect them with"}},
         {{Normal, "dots of the"}, {Highlight, "same color."}, {Normal, "To complete a stage the"}},
         {{Emphasis, "whole board"}, {Normal, "needs to be"}, {Emphasis, "filled"}}}}},
      {GameType::NumberMaze,
       {{"tutorialOneLineBright1.png", "tutorialOneLineBright2.png"},
        {"tutorialOneLineDark1.png", "tutorialOneLineDark2.png"},
        false,
        HelpFinger::None,
        0.0f,
        {{{Normal, "Draw a line from"},
          {Highlight, "0"},
          {Normal, "to the last digit in"},
          {Highlight, "ascending"},
          {Normal, "order."}},
         {{Emphasis, "All"},
          {Normal, "of the"},
          {Emphasis, "smaller dots"},
          {Normal, "need to be connected as well."}}}}},
      {GameType::CrossPath,
       {{"tutorialCross1.png", "tutorialCross2.png"},
        {nullptr, nullptr},
        false,
        HelpFinger::Second,
        0.5f,
        {{{Highlight, "Fill the grid"}, {Normal, "by drawing"}, {Emphasis, "straight lines only."}},
         {{Normal, "The numbers indicate how many tiles a source can fill."}}}}},
      {GameType::Blocks,
       {{"tutorialLineBlocksBright1.png", "tutorialLineBlocksBright2.png"},
        {"tutorialLineBlocksDark1.png", "tutorialLineBlocksDark2.png"},
        false,
        HelpFinger::Second,
        0.44f,
        {{{Highlight, "Drag"}, {Normal, "and"}, {Highlight, "drop"}, {Normal, "the pieces from below onto the board."}},
         {{Green, "Cover"},
          {Normal, "all the"},
          {Green, "dots"},
          {Normal, "and"},
          {Emphasis, "don't overlap"},
          {Normal, "lines."}}}}},
      {GameType::OneLine,
       {{"tutorialOneLine2Bright1.png", "tutorialOneLine2Bright2.png"},
        {"tutorialOneLine2Dark1.png", "tutorialOneLine2Dark2.png"},
        false,
        HelpFinger::Second,
        0.44f,
        {{{Normal, "Draw a line and fill"},
          {Highlight, "all"},
          {Normal, "the"},
          {Highlight, "tiles"},
          {Normal, "on the board"}}}}},
      {GameType::Loops,
       {{"tutorialLoops1_split2.png", "tutorialLoops2_split1.png"},
        {nullptr, nullptr},
        true,
        HelpFinger::First,
        0.5f,
        {{{Normal, "Tap on the parts to rotate them."}, {Highlight, "Every piece"}},
         {{Normal, "needs to be"}, {Highlight, "connected"}, {Normal, "to its neighbours!"}}}}},
  };
  return pages;
}

}  // namespace

// The result is a reference into the static table, not a copy; it stays valid because the vector
// is const and its entries never move.
const HelpPage& HelpLayer::pageFor(GameType gameType) {
  const std::vector<TypePage>& pages = helpPages();
  for (const TypePage& entry : pages) {
    if (entry.gameType == gameType) return entry.page;
  }
  // A type without an entry falls through all nine and gets the Loops page. Moving another entry
  // to the end would change that fallback, and back() needs the table to be non-empty.
  return pages.back().page;
}

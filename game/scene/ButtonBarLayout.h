#pragma once
// Where the buttons of the bottom bar go: the visible ones share the width in equal steps, the light toggle
// taking two steps' worth of room, and the hint button always comes last. The step is never less than `minStep`
// (a button's width and a gap).
struct ButtonBarVisibility {
  bool light = false;
  bool menu = false;
  bool restart = false;
  bool undo = false;
  bool back = false;
};

// X positions in the bar's space; a hidden button keeps 0.
struct ButtonBarPositions {
  float light = 0.0f;
  float menu = 0.0f;
  float restart = 0.0f;
  float undo = 0.0f;
  float back = 0.0f;
  float hint = 0.0f;
};

ButtonBarPositions layoutButtonBar(float width, const ButtonBarVisibility& visible, float minStep = 0.0f);

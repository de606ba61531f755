#pragma once
// Key codes delivered to keyboard listeners. Escape, Backspace and the Android back key all arrive as KEY_BACK.
namespace tl {

enum KeyCode : int {
  KEY_NONE = 0,
  KEY_BACK = 6,
  KEY_ENTER = 1001,
  KEY_SPACE = 1002,
  KEY_LEFT_ARROW = 1003,
  KEY_RIGHT_ARROW = 1004,
  KEY_UP_ARROW = 1005,
  KEY_DOWN_ARROW = 1006,
};

}  // namespace tl

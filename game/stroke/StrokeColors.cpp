// The board's colours by theme (0-4) and light or dark.
#include "game/data/GameDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"

namespace {

// The rows of kThemes fill these members by position, and all six have the same type, so a changed
// order here would swap colours without a compile error.
struct ThemeColors {
  tl::Color3B active, selected, background, dotBack, grey, arrow;
};

// [theme][0 light, 1 dark]
constexpr ThemeColors kThemes[5][2] = {
    {{{19, 187, 165}, {55, 229, 165}, {244, 240, 233}, {15, 210, 176}, {217, 211, 201}, {253, 208, 53}},
     {{12, 176, 155}, {151, 244, 192}, {42, 39, 45}, {15, 210, 176}, {60, 57, 65}, {236, 221, 139}}},
    {{{240, 162, 39}, {255, 207, 59}, {241, 236, 241}, {247, 184, 35}, {214, 207, 214}, {63, 217, 255}},
     {{222, 150, 36}, {248, 218, 78}, {46, 39, 44}, {241, 180, 35}, {66, 59, 67}, {112, 217, 252}}},
    {{{28, 166, 237}, {21, 214, 255}, {236, 237, 245}, {28, 186, 245}, {206, 207, 220}, {255, 101, 155}},
     {{27, 152, 217}, {64, 237, 248}, {41, 41, 45}, {32, 177, 237}, {59, 62, 68}, {255, 134, 177}}},
    {{{234, 54, 130}, {255, 101, 126}, {240, 239, 235}, {255, 67, 133}, {213, 211, 204}, {197, 222, 57}},
     {{205, 45, 113}, {252, 136, 113}, {49, 44, 49}, {237, 70, 125}, {72, 65, 74}, {185, 200, 101}}},
    {{{179, 196, 67}, {228, 223, 74}, {243, 243, 243}, {202, 210, 76}, {215, 218, 209}, {255, 121, 90}},
     {{160, 174, 66}, {253, 237, 106}, {45, 45, 45}, {195, 202, 76}, {68, 68, 68}, {252, 145, 120}}},
};

// Looks the row up on each call, so a changed theme or light setting shows in the next colour
// asked for, while nodes already coloured keep theirs until they are tinted again.
const ThemeColors& current() {
  int theme = StrokeMapHelper::getInstance()->theme;
  // The theme indexes the table directly, so a value outside 0-4 must be replaced first; theme 7
  // with the lights off reads kThemes[0][1], whose background is {42, 39, 45}.
  if (theme < 0 || theme > 4) theme = 0;
  // Without a GameDB the board is light, and asking for a colour does not create one.
  const bool dark = GameDB::hasInstance() && !GameDB::getInstance()->lightsOn;
  return kThemes[theme][dark ? 1 : 0];
}

}  // namespace

tl::Color3B StrokeMap::getActiveColor() const { return current().active; }
tl::Color3B StrokeMap::getSelectedColor() const { return current().selected; }
tl::Color3B StrokeMap::getBackgroundColor() const { return current().background; }
tl::Color3B StrokeMap::getDotBackColor() const { return current().dotBack; }
tl::Color3B StrokeMap::getPathGreyColor() const { return current().grey; }
tl::Color3B StrokeMap::getArrowColor() const { return current().arrow; }

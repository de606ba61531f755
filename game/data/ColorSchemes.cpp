// The twelve colour schemes of each theme, built from three small tables: the slots every scheme of a theme
// shares, the four slots that differ per scheme, and the few single-scheme exceptions.
#include "game/data/ColorTables.h"

namespace {

using tl::Color3B;

struct SlotPair {
  Color3B light;
  Color3B dark;
};

constexpr Color3B kPerScheme{};  // placeholder: filled from kVaryingSlots

// Slots shared by all twelve schemes of a theme.
constexpr std::array<SlotPair, 36> kSharedSlots = {{
    {kPerScheme, kPerScheme},            // 0 background
    {kPerScheme, kPerScheme},            // 1 hide-menu button
    {{240, 176, 54}, {245, 182, 10}},    // 2
    {{225, 63, 124}, {239, 31, 109}},    // 3
    {{64, 180, 200}, {50, 180, 201}},    // 4
    {{69, 191, 178}, {55, 192, 178}},    // 5
    {{214, 170, 63}, {214, 169, 51}},    // 6
    {{157, 188, 63}, {156, 189, 50}},    // 7
    {{211, 80, 111}, {212, 68, 105}},    // 8
    {{161, 104, 179}, {160, 90, 181}},   // 9
    {{65, 65, 65}, {236, 232, 214}},     // 10 title banner strip
    {{219, 215, 200}, {72, 72, 72}},     // 11
    {{219, 215, 200}, {72, 72, 72}},     // 12
    {{64, 180, 200}, {50, 180, 201}},    // 13
    {{239, 235, 218}, {53, 53, 53}},     // 14 title menu background
    {{50, 200, 170}, {16, 213, 174}},    // 15
    {kPerScheme, kPerScheme},            // 16 default line colour
    {{157, 188, 63}, {156, 189, 50}},    // 17
    {{65, 65, 65}, {236, 232, 214}},     // 18 scene labels
    {{219, 215, 200}, {72, 72, 72}},     // 19
    {{66, 52, 57}, {231, 228, 222}},     // 20 drag tray
    {{237, 231, 213}, {55, 61, 71}},     // 21 drag tray counters
    {{70, 74, 79}, {226, 226, 226}},     // 22
    {{238, 238, 238}, {59, 59, 59}},     // 23
    {{83, 89, 95}, {242, 242, 242}},     // 24
    {{69, 159, 200}, {56, 190, 164}},    // 25
    {{189, 189, 189}, {108, 108, 108}},  // 26
    {{238, 238, 238}, {242, 242, 242}},  // 27 difficulty heading
    {{106, 114, 122}, {255, 255, 255}},  // 28
    {{108, 179, 211}, {56, 190, 164}},   // 29
    {{153, 204, 73}, {153, 204, 73}},    // 30
    {kPerScheme, kPerScheme},            // 31 hint marks
    {{229, 222, 201}, {67, 75, 88}},     // 32 empty cells, odd column + row
    {{232, 226, 206}, {63, 71, 82}},     // 33 empty cells, even column + row
    {{219, 177, 77}, {96, 150, 184}},    // 34 hint count label
    {{180, 180, 180}, {180, 180, 180}},  // 35 drag highlight
}};

constexpr std::array<int, 4> kVaryingSlotNumbers = {0, 1, 16, 31};

// Per scheme: slot 0, 1, 16, 31 with lights on, then the same with lights off.
struct VaryingRow {
  std::array<Color3B, 4> light;
  std::array<Color3B, 4> dark;
};

constexpr std::array<VaryingRow, kColorSchemeCount> kVaryingSlots = {{
    {{{{241, 236, 222}, {175, 169, 152}, {234, 170, 48}, {229, 221, 200}}},
     {{{45, 33, 33}, {110, 108, 104}, {228, 166, 0}, {56, 48, 48}}}},
    {{{{228, 239, 240}, {154, 169, 181}, {35, 162, 170}, {205, 221, 222}}},
     {{{40, 46, 52}, {102, 113, 122}, {6, 181, 218}, {49, 58, 67}}}},
    {{{{240, 228, 221}, {181, 154, 162}, {171, 78, 117}, {220, 209, 202}}},
     {{{51, 33, 39}, {119, 102, 107}, {212, 10, 96}, {66, 49, 55}}}},
    {{{{234, 231, 215}, {181, 160, 154}, {122, 88, 144}, {221, 216, 198}}},
     {{{47, 30, 53}, {112, 97, 110}, {182, 17, 212}, {59, 38, 66}}}},
    {{{{231, 241, 221}, {153, 162, 144}, {67, 162, 143}, {209, 220, 199}}},
     {{{41, 55, 52}, {96, 119, 114}, {14, 221, 180}, {50, 69, 55}}}},
    {{{{239, 244, 227}, {165, 176, 144}, {139, 162, 78}, {219, 227, 201}}},
     {{{51, 57, 37}, {100, 111, 77}, {183, 241, 28}, {62, 72, 42}}}},
    {{{{238, 238, 238}, {160, 160, 160}, {88, 88, 88}, {218, 218, 218}}},
     {{{59, 59, 59}, {133, 133, 133}, {211, 211, 211}, {71, 71, 71}}}},
    {{{{237, 240, 241}, {158, 161, 167}, {95, 129, 158}, {218, 222, 224}}},
     {{{42, 49, 54}, {92, 107, 117}, {87, 153, 191}, {51, 62, 70}}}},
    {{{{246, 243, 239}, {169, 160, 148}, {149, 129, 103}, {228, 221, 212}}},
     {{{50, 45, 37}, {117, 110, 101}, {166, 131, 85}, {62, 56, 45}}}},
    {{{{238, 236, 244}, {176, 173, 186}, {125, 116, 157}, {222, 218, 233}}},
     {{{45, 43, 53}, {115, 109, 130}, {145, 128, 194}, {57, 54, 68}}}},
    {{{{240, 243, 233}, {160, 165, 146}, {142, 157, 119}, {221, 226, 208}}},
     {{{50, 54, 42}, {105, 110, 93}, {139, 163, 88}, {63, 68, 52}}}},
    {{{{237, 231, 213}, {172, 167, 159}, {88, 88, 88}, {223, 214, 186}}},
     {{{55, 61, 71}, {164, 149, 145}, {211, 211, 211}, {65, 76, 85}}}},
}};

// Single slots of single schemes that differ from the shared value.
struct SlotException {
  bool light;
  int scheme;
  int slot;
  Color3B color;
};

constexpr std::array<SlotException, 5> kExceptions = {{
    {false, 0, 10, {239, 235, 218}},
    {false, 0, 26, {177, 173, 156}},
    {true, 11, 32, {230, 223, 201}},
    {false, 11, 32, {52, 60, 67}},
    {false, 11, 33, {49, 56, 63}},
}};

constexpr std::array<ColorScheme, kColorSchemeCount> buildSchemes(bool light) {
  std::array<ColorScheme, kColorSchemeCount> schemes{};
  for (int s = 0; s < kColorSchemeCount; ++s) {
    for (std::size_t slot = 0; slot < kSharedSlots.size(); ++slot) {
      schemes[s][slot] = light ? kSharedSlots[slot].light : kSharedSlots[slot].dark;
    }
    for (std::size_t v = 0; v < kVaryingSlotNumbers.size(); ++v) {
      schemes[s][kVaryingSlotNumbers[v]] = light ? kVaryingSlots[s].light[v] : kVaryingSlots[s].dark[v];
    }
  }
  for (const SlotException& e : kExceptions) {
    if (e.light == light) schemes[e.scheme][e.slot] = e.color;
  }
  return schemes;
}

}  // namespace

constinit const std::array<ColorScheme, kColorSchemeCount> lightSchemes = buildSchemes(true);
constinit const std::array<ColorScheme, kColorSchemeCount> darkSchemes = buildSchemes(false);

const ColorScheme& colorSchemeFor(bool lightsOn, int index) {
  if (index < 0 || index >= kColorSchemeCount) index = kNeutralColorScheme;
  return lightsOn ? lightSchemes[index] : darkSchemes[index];
}

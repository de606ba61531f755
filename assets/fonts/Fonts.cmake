# Which installed font serves each font the game asks for (see CREDITS.md). Paths are under /usr/share/fonts;
# scripts/setup-deps.sh installs the Debian packages that hold them.

# TrueType fonts, copied into the asset folder's fonts/ under the game's names: "game name|installed file".
set(TL_TTF_FONTS
  "TitilliumWeb-Regular.ttf|truetype/lato/Lato-Regular.ttf"
  "TitilliumWeb-Bold.ttf|truetype/lato/Lato-Bold.ttf"
  "asenine.ttf|truetype/comfortaa/Comfortaa-Light.ttf"
  "politik.ttf|truetype/lato/Lato-Black.ttf")

# Bitmap fonts rendered by fontgen: "name|installed file|pixel size|characters".
# bmfont1 shows the level numbers on the 180-point level buttons; bmfont2 the numbers still missing on the
# sources of the cross-path board (128-point cells).
set(TL_BITMAP_FONTS
  "bmfont1|truetype/lato/Lato-Bold.ttf|96| 0123456789"
  "bmfont2|truetype/lato/Lato-Black.ttf|80| 0123456789")

# The licences that travel with the fonts.
set(TL_FONT_LICENCES LICENSE-Lato.txt LICENSE-Comfortaa.txt)

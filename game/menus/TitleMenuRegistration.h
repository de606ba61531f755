#pragma once
// Puts the title menu behind the game scene's TitleMenuSeam; the application's start-up calls it once.
void registerTitleMenu();

#pragma once
// The font configuration's set-up (on Linux: reading every fontconfig file and font cache, a
// quarter of the work before the first window) done on a thread of its own while the program
// starts its window system and reads its theme, instead of at the first text measured.

// Starts the set-up; call once, before the application object. Does nothing where the process
// has no fontconfig.
void startFontSetup();
// Waits for the set-up started by startFontSetup (at once when none was started or it is done).
// Call before the first text is measured: a set-up that text measuring started itself would be
// done twice side by side.
void finishFontSetup();

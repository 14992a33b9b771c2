#pragma once

// Where the main menu shows the album button (a design point of the menu's layer): on the
// left, between the title and the children's heads, clear of both at every shape.
constexpr float kAlbumButtonX = 70, kAlbumButtonY = 640;

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "widgets/ScreenLayout.h"  // isIphone5, iphone5_Pos and the layout rule
#include "widgets/StripTouch.h"    // scrollX, scrollY, isScrollViewTouch

// The game's process-wide state. It lives in memory; the audio toggles (AudioToggles.h) and
// the look (KeptLook.h) are also kept on disk for the next process.

// Audio toggles: 0 on, 1 off. Applied as volumes by the settings panel.
extern int MusicOnOff;
extern int SoundOnOff;

// The look state: the chosen item of every look category.
extern int Hair;
extern int EyeBall;
extern int Blusher;
extern int EyeBro;
extern int EyeShadow;
extern int EyeLinar;
extern int EyeLashe;
extern int Earing;
extern int Lipstick;
extern int Dress_Top;
extern int Full_Dress;
extern int Dress_Botum;
extern int Necklass;
extern int EyeMask;
extern int Stocking;
extern int Shous;

// The game's one random source, as a 32-bit number.
uint32_t Random32();

// The sixteen look globals back to their start values, the chosen girl's own hair and eyes.
void ResetLookState();
// Every global back to its value at process start (tests start many games in one process).
void ResetGlobals();
// The look state as a JSON object, for the headless trace.
std::string LookJson();

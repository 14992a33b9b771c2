#pragma once

// What the scrolling strips share with their owners. The game hands these on to its screens
// with its own globals.

// Where the latest touch began, anywhere on the screen.
extern float scrollX;
extern float scrollY;
// A touch that began inside a strip is in progress; an owner may clear it to stop the drag.
extern bool isScrollViewTouch;

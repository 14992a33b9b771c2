/*
 * Holds the single definitions of the touch state strips share.
 */
#include "widgets/StripTouch.h"

float scrollX = 0;
float scrollY = 0;
bool isScrollViewTouch = false;

#pragma once

#include "engine/scene/Scene.h"

// The scrolling item strip on its own, opened as the makeup screen opens its eye colour strip.
// Taps log the cell's tag and play "tap.mp3".
engine::Scene* StripDemoScene();

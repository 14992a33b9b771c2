#pragma once

#include <new>

#include "engine/scene/Scene.h"
#include "widgets/ScreenLayout.h"

// The two-phase creation every screen shares: a zero-filled object, its constructor, then its
// build step; a failed build gives none.
template <class T>
T* CreateScreen() {
    return engine::initialized(new (std::nothrow) T());
}

// A new scene holding one new layer of the screen at z-order 0, laid out for the surface's
// shape as it is now.
template <class T>
engine::Scene* SceneWith() {
    FollowSurfaceShape();
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer, 0);
    return scene;
}

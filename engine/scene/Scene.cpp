/*
 * Sizes a scene to the window and records the surface's layout shape at init; it turns about its
 * centre.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() { return initialized(new Scene()); }

Scene::Scene() {
    ignoreAnchorForPosition_ = true;
    anchor_ = {0.5f, 0.5f};
}

bool Scene::init() {
    setContentSize(Director::instance().winSize());
    layoutShape_ = Director::instance().sharedView().layoutShape();
    return true;
}

}  // namespace engine

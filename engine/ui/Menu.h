#pragma once

#include <initializer_list>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItemImage.h"

namespace engine {

// A group of buttons. It sits at the window centre, so its items are placed as offsets from
// the centre. It is asked about every touch before the layers and claims one that begins on
// a visible, enabled item; that touch then belongs to it, and the item fires when the touch
// ends on it.
class Menu : public Layer, public TouchClaimer {
public:
    static constexpr int kPriority = -128;
    static Menu* create(std::initializer_list<MenuItemImage*> items);

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    Node* claimerNode() override { return this; }
    // The visible, enabled items: they take touches, each in its touch area among the others.
    std::vector<const Node*> touchable() const;

    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "menu"; }

protected:
    Menu() = default;
    void registerWithTouchDispatcher() override;
    void unregisterFromTouchDispatcher() override;

private:
    MenuItemImage* itemAt(const Touch& touch) const;
    bool shown() const;
    MenuItemImage* active_ = nullptr;
};

}  // namespace engine

/*
 * Follows a touch across a group of buttons. touchBegan() finds the item under the finger and
 * keeps it in active_, touchMoved() passes the highlight on as the finger slides, and touchEnded()
 * fires the item if the finger is still on it. active_ owns a reference while it is set, so
 * whatever clears it must also see to the release.
 */
#include "engine/ui/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/TouchArea.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    auto* menu = new Menu();
    menu->init();
    menu->autorelease();
    Size win = Director::instance().winSize();
    menu->setPosition(win.width / 2, win.height / 2);
    // Rising z-orders put later items on top of earlier ones; null entries are skipped.
    int z = 0;
    for (MenuItemImage* item : items)
        if (item) menu->addChild(item, z++);
    menu->setTouchEnabled(true);
    return menu;
}

void Menu::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addClaimer(this, kPriority);
}
void Menu::unregisterFromTouchDispatcher() {
    Director::instance().touchDispatcher().removeClaimer(this);
}

void Menu::onEnter() { Layer::onEnter(); }

// Leaving the stage in the middle of a touch drops the highlight and the reference without firing
// the item.
void Menu::onExit() {
    if (active_) {
        active_->unselected();
        active_->release();
        active_ = nullptr;
    }
    Layer::onExit();
}

// The menu and all its ancestors must be visible for it to take a touch.
bool Menu::shown() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

std::vector<const Node*> Menu::touchable() const {
    std::vector<const Node*> items;
    for (Node* child : children()) {
        auto* item = dynamic_cast<MenuItemImage*>(child);
        if (item && item->isVisible() && item->isEnabled()) items.push_back(item);
    }
    return items;
}

MenuItemImage* Menu::itemAt(const Touch& touch) const {
    std::vector<const Node*> items = touchable();
    // The topmost item wins where pictures overlap.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (touchArea(**it, items).containsPoint(touch.location()))
            return static_cast<MenuItemImage*>(const_cast<Node*>(*it));
    return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    if (active_ || !shown()) return false;
    active_ = itemAt(touch);
    if (!active_) return false;
    active_->retain();
    active_->selected();
    return true;
}

void Menu::touchMoved(Touch& touch) {
    // This is null off every item, so sliding away clears the highlight and sliding back restores
    // it. The touch may also end on a different item from the one it began on.
    MenuItemImage* now = itemAt(touch);
    if (now == active_) return;
    if (active_) {
        active_->unselected();
        active_->release();
    }
    active_ = now;
    if (active_) {
        active_->retain();
        active_->selected();
    }
}

void Menu::touchEnded(Touch& touch) {
    MenuItemImage* item = active_;
    // Cleared before the handler runs, while the local pointer keeps the reference: if the handler
    // makes the menu exit, onExit() finds nothing to release twice, and the item lives until the
    // last line.
    active_ = nullptr;
    if (!item) return;
    item->unselected();
    if (itemAt(touch) == item) item->activate();
    item->release();
}

void Menu::touchCancelled(Touch&) {
    if (!active_) return;
    active_->unselected();
    active_->release();
    active_ = nullptr;
}

}  // namespace engine

#include "engine/ui/Menu.h"

#include "engine/director/Director.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    auto* menu = new Menu();
    menu->init();
    menu->autorelease();
    Size win = Director::instance().winSize();
    menu->setPosition(win.width / 2, win.height / 2);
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

MenuItemImage* Menu::itemAt(const Touch& touch) const {
    Vec2 p = convertToNodeSpace(touch.location());
    // The topmost item wins where items overlap.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(p))
            return item;
    }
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

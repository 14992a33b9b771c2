/*
 * Switches a sprite between a button's two pictures. The item keeps its own references to both,
 * apart from the sprite's reference to the one showing, so the hidden picture stays at hand.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Retaining first matters when the slot already holds the same texture: releasing its last
// reference first would destroy it. A null texture just empties the slot.
void replace(Texture2D*& slot, Texture2D* texture) {
    if (texture) texture->retain();
    if (slot) slot->release();
    slot = texture;
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Handler handler) {
    auto* item = new MenuItemImage(std::move(handler));
    item->autorelease();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    return item;
}

MenuItemImage::~MenuItemImage() {
    replace(normal_, nullptr);
    replace(selectedImage_, nullptr);
}

void MenuItemImage::show(Texture2D* texture) {
    setTexture(texture);
    // The rectangle follows each picture's size, so the content size can change on a press; a null
    // texture leaves both as they were.
    if (texture)
        setTextureRect(Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
}

void MenuItemImage::setNormalImage(const std::string& file) {
    replace(normal_, Director::instance().textureCache().addImage(file));
    if (!selected_) show(normal_);
}

void MenuItemImage::setSelectedImage(const std::string& file) {
    replace(selectedImage_, Director::instance().textureCache().addImage(file));
    if (selected_) show(selectedImage_ ? selectedImage_ : normal_);
}

void MenuItemImage::selected() {
    selected_ = true;
    show(selectedImage_ ? selectedImage_ : normal_);
}

void MenuItemImage::unselected() {
    selected_ = false;
    show(normal_);
}

void MenuItemImage::activate() {
    // An empty handler is skipped, because calling an empty std::function throws.
    if (enabled_ && handler_) handler_(this);
}

}  // namespace engine

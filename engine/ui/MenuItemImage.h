#pragma once

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

class Texture2D;

// A button made of pictures: the normal one, and the selected one shown while a finger is
// on it. Both can be changed later; a disabled or invisible item takes no touch.
class MenuItemImage : public Sprite {
public:
    using Handler = std::function<void(MenuItemImage* sender)>;

    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Handler handler);
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 T* receiver, void (T::*method)(Node*)) {
        return create(normal, selected,
                      [receiver, method](MenuItemImage* sender) { (receiver->*method)(sender); });
    }

    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Called by the menu.
    void selected();
    void unselected();
    void activate();

    const char* kind() const override { return "menu-item"; }

protected:
    explicit MenuItemImage(Handler handler) : handler_(std::move(handler)) {}
    ~MenuItemImage() override;

private:
    void show(Texture2D* texture);
    Texture2D* normal_ = nullptr;
    Texture2D* selectedImage_ = nullptr;
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine

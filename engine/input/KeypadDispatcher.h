#pragma once

#include <vector>

namespace engine {

class Node;

class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void keyBackClicked() = 0;
    virtual Node* handlerNode() = 0;
};

// The back key goes to every layer that enabled it, in the order they did.
class KeypadDispatcher {
public:
    void add(BackKeyHandler* handler);
    void remove(BackKeyHandler* handler);
    void dispatchBack();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // While set, the back key goes to this handler alone (an overlay over the screen, which
    // must not hear it); removing the handler ends it.
    void setSole(BackKeyHandler* handler) { sole_ = handler; }
    BackKeyHandler* sole() const { return sole_; }

private:
    std::vector<BackKeyHandler*> handlers_;
    BackKeyHandler* sole_ = nullptr;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace engine

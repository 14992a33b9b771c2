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

private:
    std::vector<BackKeyHandler*> handlers_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace engine

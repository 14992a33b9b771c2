#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running node's actions once a frame. Nodes with actions are kept in a flat
// list (each node knows its slot), so a steady frame walks arrays and allocates nothing.
class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions(Node* target);
    // For a node being destroyed: nothing of it may stay in the list.
    void forgetTarget(Node* target);
    size_t numberOfRunningActions(const Node* target) const;
    void update(float dt);
    size_t targetCount() const;

private:
    void detach(Node* target);
    void compact();

    std::vector<Node*> targets_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine

/*
 * Advances the actions of registered, unpaused nodes once per frame and lets actions be added or
 * removed while that walk is running. A node holds its own action list and its slot in targets_,
 * where -1 means not registered, and entries in both are set to null first and erased later. While
 * updating_ is set, removeAction and removeAllActions only leave nulls behind, so the indexes used
 * by update stay valid. Once the walk ends, leftover nulls are squeezed out of both.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (Node* n : targets_)
        if (n) removeAllActions(n);
}

void ActionManager::addAction(Action* action, Node* target, bool /*paused*/) {
    // The list owns this reference; whichever path takes the action out releases it.
    action->retain();
    target->actionList().push_back(action);
    action->startWithTarget(target);
    // A node already registered keeps its slot, so targets_ holds it once however many actions it
    // has.
    if (target->actionSlot_ < 0) {
        target->actionSlot_ = static_cast<int>(targets_.size());
        targets_.push_back(target);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->target();
    if (!target) return;
    auto& list = target->actionList();
    auto it = std::find(list.begin(), list.end(), action);
    // Already taken out, so releasing again would drop a reference the list no longer holds.
    if (it == list.end()) return;
    *it = nullptr;
    action->stop();
    action->release();
    // During update the null entry stays for now, because the walk may be indexing this same list.
    if (!updating_) detach(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Action* a : target->actionList()) {
        if (a && a->tag() == tag) {
            removeAction(a);
            return;
        }
    }
}

void ActionManager::removeAllActions(Node* target) {
    auto& list = target->actionList();
    for (Action*& a : list) {
        if (!a) continue;
        Action* old = a;
        // Clearing the entry before the calls keeps a nested removal from finding and releasing
        // the action again.
        a = nullptr;
        old->stop();
        old->release();
    }
    if (!updating_) detach(target);
}

void ActionManager::forgetTarget(Node* target) {
    removeAllActions(target);
    target->actionList().clear();
    if (target->actionSlot_ >= 0) {
        targets_[static_cast<size_t>(target->actionSlot_)] = nullptr;
        target->actionSlot_ = -1;
        needsCompact_ = true;
        if (!updating_) compact();
    }
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    size_t n = 0;
    for (const Action* a : const_cast<Node*>(target)->actionList())
        if (a && !a->isDone()) ++n;
    return n;
}

// Drops empty slots of a node's list and the node itself once it has no actions.
void ActionManager::detach(Node* target) {
    auto& list = target->actionList();
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (!list.empty() || target->actionSlot_ < 0) return;
    targets_[static_cast<size_t>(target->actionSlot_)] = nullptr;
    target->actionSlot_ = -1;
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::compact() {
    // Packs in place, as out never passes the read position. For example, [A, null, B] gives B
    // slot 1 and a size of 2.
    size_t out = 0;
    for (Node* n : targets_) {
        if (!n) continue;
        n->actionSlot_ = static_cast<int>(out);
        targets_[out++] = n;
    }
    targets_.resize(out);
    needsCompact_ = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started during this loop (by callbacks) join it at the end of the list.
    for (size_t i = 0; i < targets_.size(); ++i) {
        Node* target = targets_[i];
        if (!target || target->paused_) continue;
        // Held so that a callback which drops the last outside reference cannot destroy the node
        // mid-walk.
        target->retain();
        auto& list = target->actionList();
        bool emptied = false;
        for (size_t k = 0; k < list.size(); ++k) {
            Action* action = list[k];
            if (!action) {
                emptied = true;
                continue;
            }
            // This extra reference keeps the action readable after advance, even if its own
            // callback removed and released it.
            action->retain();
            action->advance(dt);
            // The action may have been removed by a callback while it ran.
            if (list.size() > k && list[k] == action && action->isDone()) {
                list[k] = nullptr;
                action->stop();
                action->release();
            }
            if (list.size() > k && !list[k]) emptied = true;
            action->release();
        }
        if (emptied) {
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
            if (list.empty() && target->actionSlot_ >= 0) {
                targets_[static_cast<size_t>(target->actionSlot_)] = nullptr;
                target->actionSlot_ = -1;
                needsCompact_ = true;
            }
        }
        target->release();
    }
    updating_ = false;
    // Nodes whose lists emptied through removals during the loop.
    for (Node*& n : targets_) {
        if (!n) continue;
        auto& list = n->actionList();
        // Catches nodes that were paused or already passed when a callback removed their actions,
        // since the loop above did not erase those nulls.
        if (std::find(list.begin(), list.end(), nullptr) != list.end()) {
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
            if (list.empty()) {
                n->actionSlot_ = -1;
                n = nullptr;
                needsCompact_ = true;
            }
        }
    }
    if (needsCompact_) compact();
}

size_t ActionManager::targetCount() const {
    size_t n = 0;
    for (Node* t : targets_)
        if (t) ++n;
    return n;
}

}  // namespace engine

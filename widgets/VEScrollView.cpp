/*
 * Lays out cells along one axis inside a clipped window and scrolls them by moving the container
 * that holds them. reArrange measures the cells into the inner size, and dragging, settling and
 * the scroll bar take their limits from that size through scrollRange. A drag moves the container
 * directly and leaves its last speed behind; once the finger lifts, update spends that speed in
 * glide or pulls the content back with easing, then repositions the bar. The scroll type has to be
 * set before the first update, because update unschedules itself when it finds no known type.
 */
#include "widgets/VEScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchArea.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NineSliceSprite.h"
#include "widgets/ScreenLayout.h"
#include "widgets/StripTouch.h"

using engine::Affine;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Touch;
using engine::TouchSet;
using engine::Vec2;

namespace {

// Used in vertical strips only. It follows each cell, the last included, so three cells 100 high
// give an inner height of 360.
constexpr float kCellGap = 20;
constexpr float kTapDistance = 5.0f;
constexpr float kMinBarLength = 30;
constexpr float kBarInset = 6;
constexpr float kBarFadeSeconds = 1.0f;

// Every strip meets these before its owner sets the type, so they are debug lines.
void wrongScrollType() { engine::debugLog("wrong scroll type"); }

}  // namespace

VEScrollView* VEScrollView::create() {
    return engine::initialized(new (std::nothrow) VEScrollView());
}

VEScrollView::~VEScrollView() = default;

bool VEScrollView::init() {
    if (!Layer::init()) return false;
    // Placed by its node origin, the centre of the view, not by a layer's lower-left corner,
    // so it moves and scales about that centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    m_nScrollType = 0;
    m_bTouching = false;
    m_fOvershoot = 0;
    m_pScrollBar = nullptr;
    m_fScrollBarRatio = 0;
    m_tIphone5Offset = {};
    m_tInnerSize = {};
    m_pContainer = Node::create();
    m_pContainer->setName("m_pContainer");
    addChild(m_pContainer, 0);
    scheduleUpdate();
    // Must come after the container is created, since this call ends in reArrange, which walks the
    // container's children.
    setTouchEnabled(true);
    m_bScrollEnabled = true;
    m_pfnSelector = nullptr;
    if (isIphone5) setScaleY(0.9f);
    return true;
}

void VEScrollView::setViewSize(Size size) {
    m_tViewSize = size;
    setContentSize(size);
    // Keeps x but returns y to 0, where a vertical strip shows its first cell. The cells stay
    // where they are: they take the new size into account at the next reArrange.
    m_pContainer->setPosition(m_pContainer->position().x, 0);
}

void VEScrollView::addCell(Node* cell) {
    m_pContainer->addChild(cell, 0);
    reArrange();
}

void VEScrollView::removeCell(Node* cell) {
    m_pContainer->removeChild(cell, true);
    reArrange();
}

void VEScrollView::removeAllCells() { m_pContainer->removeAllChildren(true); }

const std::vector<Node*>& VEScrollView::getAllCells() const { return m_pContainer->children(); }

// The offset is not clamped. One outside the range is eased back by update over the following
// frames, as long as scrolling is enabled.
void VEScrollView::setContentOffset(Vec2 offset) {
    m_pContainer->setPosition(offset);
    reArrange();
}

Vec2 VEScrollView::getContentOffset() const { return m_pContainer->position(); }

void VEScrollView::setTouchEnabled(bool enabled) {
    // A strip that stops listening would never hear its drag end.
    if (!enabled && m_bTouching) endDrag();
    m_bScrollEnabled = enabled;
    Layer::setTouchEnabled(enabled);
    reArrange();
}

// With an inner width of 500 in a view of 300 the range is 200: a horizontal container travels
// from -200 to 0. A vertical one travels from 0 up to its range, because content moves up as y
// grows.
Size VEScrollView::scrollRange() const {
    return {std::max(0.0f, m_tInnerSize.width - m_tViewSize.width),
            std::max(0.0f, m_tInnerSize.height - m_tViewSize.height)};
}

void VEScrollView::reArrange() {
    const float w = m_tViewSize.width, h = m_tViewSize.height;
    // Starts at the window's left or top edge, as the origin is its centre. In a view 300 wide,
    // cells of 100 and 200 get their centres at -100 and 50, and the cursor ends at 150.
    float cursor = m_nScrollType == kHorizontal ? -w / 2 : h / 2;
    for (Node* cell : m_pContainer->children()) {
        Size s = cell->contentSize();
        // The half-size offsets below assume a centred anchor. The coordinate across the axis
        // stays as the owner set it.
        cell->setAnchorPoint({0.5f, 0.5f});
        if (m_nScrollType == kHorizontal) {
            cell->setPosition(cursor + s.width / 2, cell->position().y);
            cursor += s.width;
        } else if (m_nScrollType == kVertical) {
            cell->setPosition(cell->position().x, cursor - s.height / 2);
            cursor -= s.height + kCellGap;
        } else {
            wrongScrollType();
        }
    }
    if (m_nScrollType == kHorizontal) {
        // Adding w / 2 removes the starting offset and leaves the summed widths. The other axis
        // takes the view's own size, so its scroll range is 0.
        m_tInnerSize = {std::max(0.0f, std::trunc(cursor + w / 2)), h};
    } else if (m_nScrollType == kVertical) {
        m_tInnerSize = {w, std::trunc(std::fabs(cursor - h / 2))};
    } else {
        wrongScrollType();
    }
}

void VEScrollView::visit(engine::Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    // parentToWorld rather than the parent's own transform, so the clip lands where the strip
    // is drawn, on screen or inside a render texture.
    renderer.pushScissor(boxInWorld(parentToWorld));
    Layer::visit(renderer, parentToWorld);
    // Pairs with the push above. The invisible case returns before pushing, so the scissor stack
    // stays balanced.
    renderer.popScissor();
}

// Unlike boxInWorld this goes through the strip's own transform, so with a y scale of 0.9 a window
// 200 high gives 180 here while the clip stays 200.
Rect VEScrollView::boundingBox() const {
    const float w = m_tViewSize.width, h = m_tViewSize.height;
    return nodeToParentTransform().apply(Rect(-w / 2, -h / 2, w, h));
}

Rect VEScrollView::hitBox() const {
    return boxInWorld(parent() ? parent()->nodeToWorldTransform() : Affine());
}

// The strip's own scale does not enter the clip's size.
Rect VEScrollView::boxInWorld(const Affine& parentToWorld) const {
    const float w = m_tViewSize.width, h = m_tViewSize.height;
    Vec2 corner = parentToWorld.apply(Vec2(position().x - w / 2, position().y - h / 2));
    return Rect(corner.x, corner.y, w, h);
}

void VEScrollView::touchesBegan(const TouchSet& touches) {
    for (Touch* touch : touches) touchBegan(*touch);
}

void VEScrollView::touchesMoved(const TouchSet& touches) {
    for (Touch* touch : touches) touchMoved(*touch);
}

void VEScrollView::touchesEnded(const TouchSet& touches) {
    for (Touch* touch : touches) touchEnded(*touch);
}

void VEScrollView::touchesCancelled(const TouchSet& touches) {
    for (Touch* touch : touches) touchCancelled(*touch);
}

// The id alone is not enough: endDrag leaves m_nDragTouchId as it was, so it means something only
// while m_bTouching is set.
bool VEScrollView::ownsDrag(const Touch& touch) const {
    return m_bTouching && touch.id() == m_nDragTouchId;
}

void VEScrollView::touchBegan(Touch& touch) {
    Vec2 at = touch.location();
    // Stays ahead of the returns below so that touches outside the strip and second fingers are
    // recorded too.
    scrollX = at.x;
    scrollY = at.y;
    if (m_bTouching) {
        if (touch.id() != m_nDragTouchId) return;  // a second finger leaves the drag alone
        endDrag();  // the same finger again: its end never reached us
    }
    if (!hitBox().containsPoint(at)) return;
    isScrollViewTouch = true;
    // Stops a glide still running from the previous drag, so content halts under the finger.
    m_fMoveSpeed = 0;
    // touchMoved writes the overshoot only while the content is out of range, so this reset is
    // what starts a drag undamped.
    m_fOvershoot = 0;
    m_bTouching = true;
    m_nDragTouchId = touch.id();
    makeScrollBar();
}

void VEScrollView::touchMoved(Touch& touch) {
    // When an owner clears isScrollViewTouch the content stops following, but the drag is still
    // owned, so touchEnded can finish it.
    if (!ownsDrag(touch) || !isScrollViewTouch) return;
    Vec2 delta = touch.location() - touch.previousLocation();
    Vec2 p = m_pContainer->position();
    // The clamped range keeps content that fits in the view from counting as overscrolled
    // while it rests at 0, which would drag it against the finger.
    Size range = scrollRange();
    if (m_nScrollType == kHorizontal) {
        const float w = m_tViewSize.width;
        if (p.x > 0) {
            m_fOvershoot = p.x;
        } else if (p.x < -range.width) {
            m_fOvershoot = std::fabs(std::trunc(p.x + range.width));
        }
        // Resistance grows with the overshoot measured before this move. At 60 past the end of a
        // view 300 wide the factor is 0.6, so a finger step of 10 moves the content 6; at half the
        // view it reaches 0.
        float factor = m_fOvershoot > 0 ? 1 - 2 * m_fOvershoot / w : 1;
        // The finger's own undamped step, sign included. endDrag turns the last one into the
        // glide's starting speed.
        m_fMoveSpeed = delta.x;
        m_pContainer->setPosition(p.x + factor * delta.x, p.y);
    } else if (m_nScrollType == kVertical) {
        const float h = m_tViewSize.height;
        // The bounds are mirrored against the horizontal case: the start is at 0 and the end at
        // +range.height.
        if (p.y < 0) {
            m_fOvershoot = std::fabs(std::trunc(p.y));
        } else if (p.y > range.height) {
            m_fOvershoot = p.y - range.height;
        }
        float factor = m_fOvershoot > 0 ? 1 - 2 * m_fOvershoot / h : 1;
        m_fMoveSpeed = delta.y;
        m_pContainer->setPosition(p.x, p.y + factor * delta.y);
    } else {
        wrongScrollType();
    }
}

void VEScrollView::endDrag() {
    fadeScrollBar();
    // Splits the signed speed into direction and size, so -12 becomes -1 and 12, because glide
    // slows the size down to 0. A zero speed must skip this, as the division would give no usable
    // direction.
    if (m_fMoveSpeed != 0) {
        m_nMoveDirection = static_cast<int>(m_fMoveSpeed / std::fabs(m_fMoveSpeed));
        m_fMoveSpeed = std::fabs(m_fMoveSpeed);
    }
    m_bTouching = false;
    isScrollViewTouch = false;
}

void VEScrollView::touchEnded(Touch& touch) {
    if (!ownsDrag(touch)) return;
    // Runs before the tap check, so a listener's handler finds the drag over and the shared flag
    // cleared.
    endDrag();
    Vec2 at = touch.location();
    // Compares only where the touch began and ended, and exactly 5 no longer counts as a tap.
    if (at.distance(touch.startLocation()) < kTapDistance) touchCheck(at);
}

void VEScrollView::touchCancelled(Touch& touch) {
    if (ownsDrag(touch)) endDrag();
}

// Takes the first cell in child order whose area holds the point, and returns it even when no
// listener is set.
Node* VEScrollView::touchCheck(Vec2 point) {
    const std::vector<Node*>& cells = m_pContainer->children();
    if (cells.empty()) return nullptr;
    // A small cell takes touches in a finger-sized area, sharing the gaps with its neighbours.
    std::vector<const Node*> all(cells.begin(), cells.end());
    for (size_t i = 0; i < cells.size(); ++i) {
        Node* cell = cells[i];
        if (!engine::touchArea(*cell, all).containsPoint(point)) continue;
        engine::debugLog("click node %d tag %d", static_cast<int>(i), cell->tag());
        if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(cell);
        // Leaves the loop at once, since a handler may add or remove cells and so change the list
        // being walked.
        return cell;
    }
    return nullptr;
}

// Moves the container a fifth of the remaining way per call and returns true once it lands on the
// target. From 50 towards 0 it goes to 40, 32, 25.6 and so on. Without a known type nothing moves.
bool VEScrollView::easing(float target) {
    Vec2 c = m_pContainer->position();
    float* axis = nullptr;
    if (m_nScrollType == kHorizontal) {
        axis = &c.x;
    } else if (m_nScrollType == kVertical) {
        axis = &c.y;
    } else {
        return false;
    }
    float before = *axis;
    *axis = static_cast<float>(before + (static_cast<double>(target) - before) * 0.2);
    // Judged on the distance before this step. Without the snap the content would only creep
    // closer to its bound and update would keep pulling.
    bool snapped = std::fabs(target - before) < 0.1f;
    if (snapped) *axis = target;
    m_pContainer->setPosition(c);
    return snapped;
}

// Friction takes 1 off the speed before each step, so a speed of 5 moves the content 4, 3, 2 and
// 1, 10 in all. This counts frames, not elapsed time.
void VEScrollView::glide() {
    if (m_fMoveSpeed == 0) return;
    m_fMoveSpeed = std::max(0.0f, m_fMoveSpeed - 1.0f);
    Vec2 p = m_pContainer->position();
    float step = static_cast<float>(m_nMoveDirection) * m_fMoveSpeed;
    if (m_nScrollType == kHorizontal) {
        m_pContainer->setPosition(p.x + step, p.y);
    } else {
        m_pContainer->setPosition(p.x, p.y + step);
        engine::debugLog("m_pContainer %f", static_cast<double>(p.y + step));
    }
}

void VEScrollView::update(float /*dt*/) {
    if (!m_bScrollEnabled) return;
    if (!m_bTouching) {
        Vec2 p = m_pContainer->position();
        Size range = scrollRange();
        if (m_nScrollType == kHorizontal) {
            // Both bounds are tested on p as read above, so both pulls may act in one frame.
            if (p.x > m_tIphone5Offset.x) {
                easing(m_tIphone5Offset.x);
                // Clearing the speed makes the glide call below return at once, so it cannot push
                // against the pull. A glide that crosses a bound therefore ends on the next frame.
                m_fMoveSpeed = 0;
            }
            if (p.x < -range.width) {
                easing(-range.width);
                m_fMoveSpeed = 0;
            }
            glide();
        } else if (m_nScrollType == kVertical) {
            if (p.y < m_tIphone5Offset.y) {
                easing(m_tIphone5Offset.y);
                m_fMoveSpeed = 0;
            }
            if (p.y > range.height) {
                easing(range.height);
                m_fMoveSpeed = 0;
            }
            glide();
        } else {
            wrongScrollType();
            // Setting the type later does not by itself resume easing, gliding or the bar's
            // movement.
            unscheduleUpdate();
            return;
        }
    }
    // Reached during a drag as well, so the bar follows the finger.
    moveScrollBar();
}

void VEScrollView::moveScrollBar() {
    // A bar that has faded out is left alone until makeScrollBar restores its opacity.
    if (!m_pScrollBar || m_pScrollBar->opacity() == 0) return;
    const float w = m_tViewSize.width, h = m_tViewSize.height;
    Vec2 p = m_pContainer->position();
    Size range = scrollRange();
    Vec2 bar = m_pScrollBar->position();
    if (m_nScrollType == kHorizontal) {
        // Overscroll does not move the bar: its place comes from the clamped offset, and the
        // squash below shows the excess.
        float cx = std::clamp(p.x, -range.width, 0.0f);
        float half = -range.width / 2;
        // Past the midpoint the anchor moves to the bar's other end. Exactly at the midpoint
        // neither branch runs, so the anchor does not flicker.
        if (cx < half && m_bBarAtStart) {
            m_bBarAtStart = false;
            m_pScrollBar->setAnchorPoint({1, 0.5f});
        } else if (cx > half && !m_bBarAtStart) {
            m_bBarAtStart = true;
            m_pScrollBar->setAnchorPoint({0, 0.5f});
        }
        float x = -w / 2 - cx * m_fScrollBarRatio;
        // The position now marks the bar's far end. For a view of 300 over content of 600 the bar
        // is 150 long: at offset -300 x is 0, and adding 150 puts that end on the right edge.
        if (!m_bBarAtStart) x += m_tScrollBarSize.width;
        m_pScrollBar->setPosition(x, bar.y);
        // The anchor sits at the end nearer the overscrolled bound, so the bar shrinks there.
        float squash = 1;
        if (p.x > 0) {
            squash = 1 - p.x / w;
        } else if (p.x < -range.width) {
            squash = 1 - std::fabs(p.x + range.width) / w;
        }
        // Never mirrored, however far a glide overshoots.
        m_pScrollBar->setScaleX(std::max(0.0f, squash));
    } else if (m_nScrollType == kVertical) {
        float cy = std::clamp(p.y, 0.0f, range.height);
        float half = range.height / 2;
        if (cy > half && m_bBarAtStart) {
            m_bBarAtStart = false;
            m_pScrollBar->setAnchorPoint({0.5f, 0});
        } else if (cy < half && !m_bBarAtStart) {
            m_bBarAtStart = true;
            m_pScrollBar->setAnchorPoint({0.5f, 1});
        }
        // Runs downwards from the top edge, so the far-end shift below is subtracted.
        float y = h / 2 - cy * m_fScrollBarRatio;
        if (!m_bBarAtStart) y -= m_tScrollBarSize.height;
        m_pScrollBar->setPosition(bar.x, y);
        float squash = 1;
        if (p.y < 0) {
            squash = 1 - std::fabs(p.y) / h;
        } else if (p.y > range.height) {
            squash = 1 - (p.y - range.height) / h;
        }
        m_pScrollBar->setScaleY(std::max(0.0f, squash));
    } else {
        wrongScrollType();
    }
}

// Called as each drag starts, so the bar's length follows the cells added or removed since the
// last one.
void VEScrollView::makeScrollBar() {
    float viewLength, innerLength;
    if (m_nScrollType == kHorizontal) {
        viewLength = m_tViewSize.width;
        innerLength = m_tInnerSize.width;
    } else if (m_nScrollType == kVertical) {
        viewLength = m_tViewSize.height;
        innerLength = m_tInnerSize.height;
    } else {
        wrongScrollType();
        return;
    }
    // No cells: nothing to scroll, and the ratio below would divide by zero.
    if (innerLength <= 0) {
        if (m_pScrollBar) m_pScrollBar->setVisible(false);
        return;
    }
    float ratio = viewLength / innerLength;
    float length = std::trunc(viewLength * ratio);
    // With a view of 300 over content of 6000 the proportional length is 15, so the bar gets 30
    // and the ratio below falls from 0.05 to 0.0475.
    float barLength = viewLength * ratio < kMinBarLength ? kMinBarLength : length;
    // A bar stretched to the minimum still ends at the far edge.
    m_fScrollBarRatio = ratio - (barLength - length) / innerLength;
    // The content fits the view, so no bar is shown.
    if (ratio >= 1) {
        if (m_pScrollBar) m_pScrollBar->setVisible(false);
        return;
    }
    const float w = m_tViewSize.width, h = m_tViewSize.height;
    bool horizontal = m_nScrollType == kHorizontal;
    if (!m_pScrollBar) {
        m_pScrollBar = engine::NineSliceSprite::create(
            horizontal ? "scrollbar_horizontal.png" : "scrollbar_vertical.png", Rect(5, 5, 1, 1));
        m_pScrollBar->setName("m_pScrollBar");
        // A child of the strip, not of the container, so it does not scroll with the cells, and
        // its higher order draws it over them.
        addChild(m_pScrollBar, 2);
        if (horizontal) {
            // Matches the initial m_bBarAtStart. moveScrollBar changes the anchor only when that
            // flag flips, so the two have to start in agreement.
            m_pScrollBar->setAnchorPoint({0, 0.5f});
            m_pScrollBar->setPosition(-w / 2, 0);
        } else {
            m_pScrollBar->setAnchorPoint({0.5f, 1});
            m_pScrollBar->setPosition(0, h);
        }
    }
    // Across the axis the bar follows the strip to wherever it now stands.
    Vec2 bar = m_pScrollBar->position();
    if (horizontal) {
        m_pScrollBar->setPosition(bar.x, scrollBarInset());
    } else {
        m_pScrollBar->setPosition(scrollBarInset(), bar.y);
    }
    Size current = m_pScrollBar->contentSize();
    if (m_nScrollType == kHorizontal) {
        m_pScrollBar->setContentSize({barLength, current.height});
    } else {
        m_pScrollBar->setContentSize({current.width, barLength});
    }
    // Kept for moveScrollBar, which shifts the bar by this length when it is anchored at its far
    // end.
    m_tScrollBarSize = m_pScrollBar->contentSize();
    m_pScrollBar->setVisible(true);
    if (m_pScrollBar->isRunning()) {
        // A fade from the last drag may still be running and would go on hiding the bar, so it is
        // stopped before the opacity is restored.
        m_pScrollBar->stopAllActions();
        m_pScrollBar->setOpacity(255);
    }
}

// Screen edges are converted into the strip's own space to compare them with the window's. If the
// window's right edge is at 150 but the screen ends at 120, a vertical strip's bar stands at 114.
float VEScrollView::scrollBarInset() const {
    Size screen = engine::Director::instance().winSize();
    if (m_nScrollType == kHorizontal) {
        float screenBottom = convertToNodeSpace({0, 0}).y;
        return std::max(-m_tViewSize.height / 2, screenBottom) + kBarInset;
    }
    float screenRight = convertToNodeSpace({screen.width, 0}).x;
    return std::min(m_tViewSize.width / 2, screenRight) - kBarInset;
}

void VEScrollView::fadeScrollBar() {
    // No bar exists until a drag has needed one. Once the fade reaches 0, moveScrollBar stops
    // placing the bar.
    if (m_pScrollBar) m_pScrollBar->runAction(engine::FadeOut::create(kBarFadeSeconds));
}

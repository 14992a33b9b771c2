#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace engine {
class NineSliceSprite;
class Renderer;
}  // namespace engine

// A listener's handler, called with the tapped cell. Owners cast their own member to it:
// static_cast<SEL_CallFuncN>(&Owner::handler).
using SEL_CallFuncN = void (engine::Node::*)(engine::Node*);

// A clipped strip of cells in one row (horizontal) or one column (vertical) that follows the
// finger, rubber-bands past its ends, glides on after release, eases back into range and
// reports a tapped cell to a listener.
//
// Its node origin is the centre of its visible window: the view of size (w, h) spans
// -w/2 .. w/2 and -h/2 .. h/2 around the strip's position, and the strip scales about it.
class VEScrollView : public engine::Layer {
public:
    enum { kHorizontal = 1, kVertical = 2 };

    static VEScrollView* create();
    ~VEScrollView() override;
    bool init() override;

    void setViewSize(engine::Size size);
    void addCell(engine::Node* cell);
    void removeCell(engine::Node* cell);
    // Keeps the inner size: the scroll range stays that of the removed cells until the next
    // addCell, removeCell or setContentOffset.
    void removeAllCells();
    // Empty when the strip holds no cell.
    const std::vector<engine::Node*>& getAllCells() const;
    void setContentOffset(engine::Vec2 offset);
    engine::Vec2 getContentOffset() const;
    void setIphone5Offset(engine::Vec2 offset) { m_tIphone5Offset = offset; }
    engine::Vec2 getIphone5Offset() const { return m_tIphone5Offset; }

    virtual void reArrange();
    virtual void makeScrollBar();
    void fadeScrollBar();
    bool easing(float target);
    engine::Node* touchCheck(engine::Vec2 point);

    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;
    // The visible window through the node-to-parent transform, in the parent's space.
    engine::Rect boundingBox() const override;
    // Where the strip shows its cells, in window space: the clip rectangle on screen. Touches
    // start a drag only here.
    engine::Rect hitBox() const;
    // The clip rectangle, where the strip shows its cells.
    engine::Rect boxInWorld(const engine::Affine& parentToWorld) const override;

    // Only the touch that began a drag moves or ends it; other fingers only set scrollX and
    // scrollY when they begin.
    void touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);
    // The end of the drag without a tap: the system took the touch away.
    void touchCancelled(engine::Touch& touch);
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;
    void setTouchEnabled(bool enabled) override;

    // Owners write the scroll type and the listener directly; the rest is the strip's state.
    engine::Vec2 m_tIphone5Offset;
    int m_nScrollType = 0;
    engine::Node* m_pContainer = nullptr;
    engine::Size m_tViewSize;
    engine::Size m_tInnerSize;
    bool m_bTouching = false;
    bool m_bScrollEnabled = false;
    float m_fMoveSpeed = 0;
    int m_nMoveDirection = 0;
    float m_fOvershoot = 0;
    engine::NineSliceSprite* m_pScrollBar = nullptr;
    float m_fScrollBarRatio = 0;
    engine::Size m_tScrollBarSize;
    engine::Node* m_pTarget = nullptr;
    SEL_CallFuncN m_pfnSelector = nullptr;
    bool m_bBarAtStart = true;

protected:
    VEScrollView() = default;

private:
    int m_nDragTouchId = 0;  // the touch that began the drag in progress

    // Inner size minus view size per axis, at least 0.
    engine::Size scrollRange() const;
    bool ownsDrag(const engine::Touch& touch) const;
    // Lets go of the drag in progress: the bar fades, a glide may follow, the content settles.
    void endDrag();
    // The bar's place across the axis: 6 inside the window's far edge, or inside the screen's
    // edge where the window reaches past it.
    float scrollBarInset() const;
    void glide();
    void moveScrollBar();
};

/*
 * Runs a panel for adults on top of a scene. OpenOver() adds it showing a question, a right answer
 * leads to the main page, and Show() rebuilds the page node on every change. Touches go from
 * touchBegan() to Tap(), which hands them to the question or to the current page's controls.
 * Leave() hides the panel, tells the opener and removes the layer afterwards.
 */
#include "game/GrownUpsCorner.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Menu.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"

using namespace engine;

namespace {
// Before the menus, so that nothing under the corner hears a touch while it is open.
constexpr int kClaimPriority = Menu::kPriority - 100;
}  // namespace

GrownUpsCorner* GrownUpsCorner::create() {
    return initialized(new (std::nothrow) GrownUpsCorner());
}

// When creation fails the result is null and closed is dropped without being called.
GrownUpsCorner* GrownUpsCorner::OpenOver(Node& scene, std::function<void()> closed) {
    GrownUpsCorner* corner = create();
    if (!corner) return nullptr;
    corner->closed_ = std::move(closed);
    scene.addChild(corner, 10000);
    corner->Show(Page::Question);
    return corner;
}

bool GrownUpsCorner::init() {
    if (!Layer::init()) return false;
    setName("Grown_Ups_Corner");
    Size win = Director::instance().winSize();
    Sprite* shade = MemberSprite("Album_Shade.png", "Corner_Shade");
    shade->setPosition(win.width / 2, win.height / 2);
    Size s = shade->contentSize();
    // The max keeps an empty sprite's zero size from dividing. The extra 1 adds one picture width:
    // a 768 window and a 64 wide picture give scale 13, or 832 units.
    shade->setScaleX(win.width / std::max(1.0f, s.width) + 1);
    shade->setScaleY(2 * win.height / std::max(1.0f, s.height));
    shade->setOpacity(150);
    addChild(shade, 0);
    Corner_Board = MemberSprite("Corner_Board.png", "Corner_Board");
    Corner_Board->setPosition(384, 512);
    addChild(Corner_Board, 1);
    Corner_Close = MemberSprite("Album_Close.png", "Corner_Close");
    Corner_Close->setScale(0.7f);
    addChild(Corner_Close, 3);
    Question = GrownUpsQuestion::create();
    addChild(Question, 5);
    if (isIphone5) FitToShape(this, nullptr);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    Director::instance().keypadDispatcher().setSole(this);
    return true;
}

void GrownUpsCorner::onExit() {
    // Leave() removes the key handler too; this covers a corner that goes away with its scene
    // without Leave().
    Director::instance().keypadDispatcher().remove(this);
    Layer::onExit();
}

void GrownUpsCorner::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addClaimer(this, kClaimPriority);
}
void GrownUpsCorner::unregisterFromTouchDispatcher() {
    Director::instance().touchDispatcher().removeClaimer(this);
}

void GrownUpsCorner::Show(Page page) {
    page_ = page;
    // The controls point at nodes of the old page, so the list is emptied before that page is
    // removed.
    controls_.clear();
    if (page_node_) page_node_->removeFromParent();
    page_node_ = Node::create();
    page_node_->setName("Corner_Page");
    addChild(page_node_, 2);
    const bool asking = page == Page::Question;
    Corner_Board->setVisible(!asking);
    Corner_Close->setVisible(!asking);
    // Set on every page, because a newly chosen language may move the button to the other side.
    Corner_Close->setPosition(X(690), 950);
    switch (page) {
        case Page::Question:
            // Returns early below: the question handles its own taps and needs no controls.
            Question->Ask([this] { Show(Page::Main); });
            engine::log("corner: the grown-ups' question");
            return;
        case Page::Main:
            BuildMain();
            break;
        case Page::Confirm:
            BuildConfirm();
            break;
        case Page::Privacy:
            BuildPrivacy();
            break;
        case Page::About:
            BuildAbout();
            break;
    }
    // Added last, so the page's own controls are tried first; Tap() runs only the first match.
    controls_.push_back({Corner_Close, [this] { keyBackClicked(); }});
    engine::log("corner: page %d", static_cast<int>(page));
}

bool GrownUpsCorner::touchBegan(Touch& touch) {
    // Once Leave() has hidden the corner, new touches are refused and pass on while it waits to be
    // removed.
    if (!isVisible() || !parent()) return false;
    Tap(convertToNodeSpace(Director::instance().convertToGL(touch.locationInView())));
    return true;  // every touch is the corner's while it is open
}

void GrownUpsCorner::Tap(Vec2 at) {
    if (page_ == Page::Question) {
        // A right answer runs the callback that shows the main page, so page_ is checked again
        // below. A closed question alone would not tell right from wrong.
        Question->Tap(at);
        // A wrong answer or the close button: straight back to the game.
        if (!Question->IsOpen() && page_ == Page::Question) Leave();
        return;
    }
    std::vector<const Node*> nodes;
    for (const Control& c : controls_) nodes.push_back(c.node);
    for (const Control& c : controls_) {
        if (!c.node->isVisible()) continue;
        // Every control's parent lies on the layer unmoved: its space is the layer's.
        if (InTouchArea(*c.node, nodes, at)) {
            PlayEffect("tap.mp3");
            std::function<void()> tapped = c.tapped;  // the page may be rebuilt under it
            tapped();
            // The loop must end here, since the tapped function may have called Show() and changed
            // controls_.
            return;
        }
    }
}

// Also the close button's action: one step back from an inner page, out of the corner from the
// main one.
void GrownUpsCorner::keyBackClicked() {
    switch (page_) {
        case Page::Question:
        case Page::Main:
            Leave();
            break;
        default:
            Show(Page::Main);
            break;
    }
}

void GrownUpsCorner::Leave() {
    // A corner already out of the scene has nothing left to close.
    if (!parent()) return;
    engine::log("corner: closed");
    Question->Close();
    setVisible(false);
    Director::instance().keypadDispatcher().remove(this);
    if (auto closed = std::move(closed_)) closed();
    // Out of the scene once the touch that closed it is over.
    runAction(Sequence::create({DelayTime::create(0), RemoveSelf::create()}));
}

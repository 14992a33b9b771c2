#include "game/album/Album_Screen.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/MainScreen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/album/Album.h"
#include "widgets/StripTouch.h"

using namespace engine;

Scene* Album_Screen::scene() { return SceneWith<Album_Screen>(); }
Album_Screen* Album_Screen::create() { return CreateScreen<Album_Screen>(); }

bool Album_Screen::init() {
    if (!Layer::init()) return false;
    Album::Settle();  // a photo still being written is in the album too
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Size win = Director::instance().winSize();
    Album_Bg = MemberSprite("Album_background.png", "Album_Bg");
    Album_Bg->setPosition(win.width / 2, win.height / 2);
    addChild(Album_Bg, 0);
    Home_Btn = MemberSprite("Home.png", "Home_Btn");
    Home_Btn->setPosition(DesignPos(712.46f, HomeY()));
    addChild(Home_Btn, 5);

    MakeGrid();
    MakeBigView();
    Question = GrownUpsQuestion::create();
    addChild(Question, 300);
    if (isIphone5) FitToShape(this, Album_Bg);
    scheduleUpdate();
    return true;
}

void Album_Screen::MakeGrid() {
    const auto& photos = Album::Photos();
    if (photos.empty()) {
        Album_Empty = MemberSprite("Album_Empty.png", "Album_Empty");
        Album_Empty->setPosition(DesignPos(384, 500));
        Album_Empty->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(0.9f, 1.04f), ScaleTo::create(0.9f, 1.0f), DelayTime::create(1)})));
        addChild(Album_Empty, 1);
        return;
    }
    // From under the home button down to the screen's bottom edge, at every shape. A strip
    // clips to its view size in window units from its bottom corner while its cells take the
    // layer's squeeze: the view is the band on screen, and the cells rest lifted to its top.
    const float squeeze = isIphone5 ? CurrentShape().layerScaleY() : 1;
    auto onScreen = [squeeze](float y) { return 512 + (y - 512) * squeeze; };
    const float top = onScreen(HomeY() - 60);
    const float bottom = onScreen(CurrentShape().followEdge(20, -120));
    const float band = top - bottom;
    Album_Strip = VEScrollView::create();
    Album_Strip->setName("Album_Strip");
    Album_Strip->m_nScrollType = VEScrollView::kVertical;
    Album_Strip->setScaleY(1);  // the item strips' own stretch is for their cells' art
    Album_Strip->setPosition(DesignPos(384, 512 + (bottom + band * squeeze / 2 - 512) / squeeze));
    Album_Strip->setViewSize({740 * POSX(), band * POSY()});
    const float lift = band * (1 - squeeze) / squeeze;
    Album_Strip->setIphone5Offset({0, lift});
    Album_Strip->m_pTarget = this;
    Album_Strip->m_pfnSelector = static_cast<SEL_CallFuncN>(&Album_Screen::StripTapped);
    addChild(Album_Strip, 2);
    grid_ = std::make_unique<AlbumGrid>(*Album_Strip, photos, Album::Store());
    // The strip makes its bar at the first touch: its picture comes with the screen instead,
    // or that touch would wait for a page of pictures.
    Sprite* bar = Sprite::create("scrollbar_vertical.png");
    bar->setVisible(false);
    addChild(bar);
    Album_Strip->setContentOffset({0, lift});
}

void Album_Screen::update(float /*dt*/) {
    if (grid_) grid_->Update();
}

void Album_Screen::StripTapped(Node* row) {
    if (Big_View->isVisible() || !row) return;
    if (int number = grid_->PhotoAt(*row, {scrollX, scrollY})) {
        PlayEffect("tap.mp3");
        OpenPhoto(number);
    }
}

void Album_Screen::touchesBegan(const TouchSet& touches) {
    Vec2 at = TouchInLayer(*this, touches);
    if (Question->IsOpen()) {
        Question->Tap(at);
        return;
    }
    if (Big_View->isVisible()) {
        BigViewTap(at);
        return;
    }
    if (InTouchArea(*Home_Btn, {Home_Btn}, at)) {
        PlayEffect("tap.mp3");
        Home_Btn->runAction(Sequence::create(
            {ScaleTo::create(0.15f, MeanScale() * 0.85f), ScaleTo::create(0.15f, MeanScale())}));
        setTouchEnabled(false);
        scheduleOnce(&Album_Screen::GoHome, 0.3f);
    }
}

void Album_Screen::keyBackClicked() {
    if (Question->IsOpen()) {
        Question->Close();
    } else if (Big_View->isVisible()) {
        ClosePhoto();
    } else {
        Director::instance().audio().stopAllEffects();
        PlayEffect("tap.mp3");
        setKeypadEnabled(false);
        GoHome();
    }
}

void Album_Screen::GoHome() { Director::instance().replaceScene(MainScreen::scene()); }

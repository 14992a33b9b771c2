#include "game/Level_Screen.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/Language.h"
#include "game/MainScreen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeup/Mackup_view.h"
#include "game/spa/Spa_View.h"
#include "platform/mHelper.h"

using namespace engine;

Scene* Level_Screen::scene() { return SceneWith<Level_Screen>(); }
Level_Screen* Level_Screen::create() { return CreateScreen<Level_Screen>(); }

Sprite* Level_Screen::Place(const std::string& file, const char* member, float x, float y,
                            Vec2 anchor) {
    Sprite* s = MemberSprite(file, member);
    s->setPosition(DesignPos(x, y));
    s->setScaleX(POSX());
    s->setScaleY(POSY());
    s->setAnchorPoint(anchor);
    addChild(s, 0);
    return s;
}

namespace {
// The boards fly over the trees, the children and the button, so their words read whole.
constexpr int kBoardLayer = 1;
// Above the top edge even with the screen squeezed to three quarters: a board waits there
// unseen, not stacked on the others, until its flight starts.
constexpr float kAboveTheTop = 1500;

// A board's flight in: from above the top, a delay, then moves to design positions in turn.
Action* FlyIn(float delay, std::initializer_list<std::pair<float, Vec2>> legs) {
    // The legs run one after another, so a flight lasts the delay plus all its legs: for the spa
    // board 0.5 + 0.8 + 0.6 + 0.4 + 0.2 = 2.5 s.
    std::vector<Action*> steps{DelayTime::create(delay)};
    for (const auto& [seconds, to] : legs)
        steps.push_back(MoveTo::create(seconds, DesignPos(to.x, to.y)));
    return Sequence::create(steps);
}

float Seconds(uint32_t v) { return static_cast<float>(v); }

// A y of the layout, given with the edge offset on the side `edge` of it (-1 the bottom, 1 the
// top, 0 none). The houses, signs, children and trees stand on the background's paths and
// lawn, so they go where the phone's layout (its edge offset 150) has them on that picture.
float Ground(float y, int edge) {
    if (!isIphone5) return y + static_cast<float>(edge) * iphone5_Pos;
    constexpr float kPhoneEdge = 150;
    return CurrentShape().alongBackdrop(y + static_cast<float>(edge) * kPhoneEdge);
}

// The y of a node that belongs with the one at `anchor` (a sign with its house, the boy with
// the girl), given as `Ground` takes them: it keeps its distance from that one as drawn.
float Beside(float anchor, float y, int edge) {
    if (!isIphone5 || CurrentShape().isPhone916()) return Ground(y, edge);
    return Ground(anchor, edge) + (y - anchor);
}
}  // namespace

bool Level_Screen::init() {
    if (!Layer::init()) return false;
    mHelper::showFullScreenAd();
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Size win = Director::instance().winSize();
    const Vec2 centre(0.5f, 0.5f), feet(0.52f, 0.1f);
    Level_Bg = Place("Level_background.png", "Level_Bg", 0, 0, centre);
    Level_Bg->setPosition(win.width * 0.5f, win.height * 0.5f);
    Spa_Home = Place("Level_spa_home.png", "Spa_Home", 141.99f, Ground(360.28f, -1), centre);
    Makeup_Home =
        Place("Level_makeup_home.png", "Makeup_Home", 682.52f, Ground(583.32f, 0), centre);
    Dress_Home =
        Place("Level_dress_up_homke.png", "Dress_Home", 191.92f, Ground(911.83f, 1), centre);

    Spa_Board = Place(Lettered("Level_Spa.png"), "Spa_Board", 423.5f, kAboveTheTop, {0.7f, 0.05f});
    Spa_Board->runAction(FlyIn(0.5f, {{0.8f, {742.93f, 846.35f}},
                                      {0.6f, {215.8f, 520}},
                                      {0.4f, {407.5f, 329.37f}},
                                      {0.2f, {343.1f, Beside(360.28f, 255.03f, -1)}}}));
    Makeup_Board =
        Place(Lettered("Level_Make_up.png"), "Makeup_Board", 423.5f, kAboveTheTop, {0.4f, 0.14f});
    Makeup_Board->runAction(FlyIn(1.0f, {{0.8f, {742.93f, 846.35f}},
                                         {0.6f, {215.8f, 520}},
                                         {0.4f, {407.5f, 329.37f}},
                                         {0.2f, {443.49f, Beside(583.32f, 433.55f, 0)}}}));
    Dress_Board =
        Place(Lettered("Level_Dress_up.png"), "Dress_Board", 441.98f, kAboveTheTop, {0.52f, 0.14f});
    Dress_Board->runAction(FlyIn(1.5f, {{0.8f, {727.91f, 866.88f}},
                                        {0.6f, {313.71f, 628.71f}},
                                        {0.2f, {395.08f, Beside(911.83f, 731.58f, 1)}}}));

    Boy_Sprite = Place("Level_boy.png", "Boy_Sprite", 536.75f, Beside(834.89f, 853.48f, 1), feet);
    Girl_Sprite = Place("Level_girl.png", "Girl_Sprite", 526.8f, Ground(834.89f, 1), feet);
    Girl_Sprite->setScaleX(-POSX());
    Girl_Sprite->runAction(RepeatForever::create(Sequence::create(
        {Unflip(0.2f), Flip(0.2f), Unflip(0.2f), Flip(0.2f), DelayTime::create(0.5f),
         RotateTo::create(0.5f, -20), RotateTo::create(0.5f, 0), DelayTime::create(2)})));
    Boy_Sprite->runAction(RepeatForever::create(Sequence::create(
        {Flip(0.2f), Unflip(0.2f), Flip(0.2f), Unflip(0.2f), DelayTime::create(0.5f),
         RotateTo::create(0.5f, 20), RotateTo::create(0.5f, 0), DelayTime::create(2)})));

    Sprite** trees[] = {&Tree_1, &Tree_2, &Tree_3, &Tree_4, &Tree_5, &Tree_6};
    for (int i = 1; i <= 6; ++i) {
        std::string name = "Tree_" + std::to_string(i);
        Sprite* tree = MemberSprite("Level_tree" + std::to_string(i) + ".png", name);
        tree->setScaleX(POSX());
        tree->setScaleY(POSY());
        tree->setAnchorPoint({0.5f, 0.1f});
        addChild(tree, 0);
        float lean = Seconds(Random32() & 3) + 2;
        float back = Seconds(Random32() & 3) + 2.2f;
        tree->runAction(RepeatForever::create(
            Sequence::create({RotateTo::create(lean, -5), RotateTo::create(back, 0)})));
        *trees[i - 1] = tree;
    }
    Tree_1->setPosition(DesignPos(379.08f, Ground(467.05f, 0)));
    Tree_2->setPosition(DesignPos(667.5f, Ground(76.72f, -1)));
    Tree_3->setPosition(DesignPos(411.07f, Ground(816.52f, 1)));
    Tree_4->setPosition(DesignPos(508.87f, Ground(542.91f, 0)));
    Tree_5->setPosition(DesignPos(684.47f, Ground(311.87f, 0)));
    Tree_6->setPosition(DesignPos(102.01f, Ground(626.33f, 1)));

    Home_Btn = Place("Home.png", "Home_Btn", 712.46f, 980.13f + iphone5_Pos, centre);
    for (Sprite* board : {Spa_Board, Makeup_Board, Dress_Board}) reorderChild(board, kBoardLayer);

    scheduleOnce(&Level_Screen::Action, 3);
    if (isIphone5) {
        FitToShape(this, Level_Bg);
    }
    return true;
}

// Meant to run once per screen, since each call adds another endless sway to every board. The
// times are drawn anew for each board, for the spa board 1 to 4 s out, 1 or 2 s back and a rest of
// 0.8 or 1.8 s.
void Level_Screen::Action() {
    float a = Seconds(Random32() & 3) + 1, b = Seconds(Random32() & 1) + 1,
          c = Seconds(Random32() & 1) + 0.8f;
    Spa_Board->runAction(RepeatForever::create(Sequence::create(
        {RotateTo::create(a, -20), RotateTo::create(b, 0), DelayTime::create(c)})));
    a = Seconds(Random32() & 3) + 1, b = Seconds(Random32() % 3) + 1,
    c = Seconds(Random32() % 3) + 1;
    Makeup_Board->runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(a, 15), RotateTo::create(b, 0), DelayTime::create(c)})));
    a = Seconds(Random32() % 3) + 1, b = Seconds(Random32() & 3) + 1,
    c = Seconds(Random32() % 3) + 0.5f;
    Dress_Board->runAction(RepeatForever::create(Sequence::create(
        {RotateTo::create(a, -20), RotateTo::create(b, 0), DelayTime::create(c)})));
}

void Level_Screen::Choose(int choice) {
    // Locked before anything else, so a second tap during the 0.6 s wait cannot change the choice
    // or schedule another move.
    setTouchEnabled(false);
    if (choice <= 3) {
        PlayEffect("object_tap_sparkle.mp3");
        Sprite* building = choice == 1 ? Spa_Home : choice == 2 ? Makeup_Home : Dress_Home;
        // The sparkle appears at the house even when its board was tapped.
        Vec2 at = building->position();
        if (choice == 2) at.x -= POSX() * 30;
        TapSparkle(*this, at);
    } else {
        PlayEffect("tap.mp3");
        Home_Btn->runAction(
            Sequence::create({ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, MeanScale())}));
    }
    Selected_Play = choice;
    // Leaves room for the home button's 0.4 s bounce to finish first.
    scheduleOnce(&Level_Screen::GoTOPlay, 0.6f);
}

// The scheduled call carries no argument, so the choice arrives through Selected_Play. Its start
// value 0 matches no case and changes nothing.
void Level_Screen::GoTOPlay() {
    Director& director = Director::instance();
    switch (Selected_Play) {
        case 1:
            PlayEffect("spa.mp3");
            director.replaceScene(Spa_View::scene());
            break;
        case 2:
            PlayEffect("makeup.mp3");
            director.replaceScene(Mackup_view::scene());
            break;
        case 3:
            PlayEffect("dressup_s.mp3");
            director.replaceScene(DressUp_View::scene());
            break;
        case 4:
            director.replaceScene(MainScreen::scene());
            break;
        default:
            break;
    }
}

// Began and moved only record the point; the choice falls on release, so a finger can still slide
// off a wrong target.
void Level_Screen::touchesBegan(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
}
void Level_Screen::touchesMoved(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
}

// A child's first tap is often the big sign: it leads where its house does. The signs are
// drawn over the houses, so they are asked first, on the board itself (a swinging board's
// upright box would reach over its neighbours).
static bool OnBoard(const Sprite& board, Vec2 inParent) {
    // The inverse transform takes out the board's turn, scale and anchor, so a plain width by
    // height rectangle from (0, 0) is enough. The point must be in the board's parent space, as
    // Touch_Point is.
    Vec2 local = board.nodeToParentTransform().inverse().apply(inParent);
    Size s = board.contentSize();
    return board.isVisible() && Rect(0, 0, s.width, s.height).containsPoint(local);
}

// The first match wins, and a release that hits nothing leaves touch on for another try.
void Level_Screen::touchesEnded(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
    if (OnBoard(*Spa_Board, Touch_Point)) {
        Choose(1);
    } else if (OnBoard(*Makeup_Board, Touch_Point)) {
        Choose(2);
    } else if (OnBoard(*Dress_Board, Touch_Point)) {
        Choose(3);
    } else if (Spa_Home->boundingBox().containsPoint(Touch_Point)) {
        Choose(1);
    } else if (Makeup_Home->boundingBox().containsPoint(Touch_Point)) {
        Choose(2);
    } else if (Dress_Home->boundingBox().containsPoint(Touch_Point)) {
        Choose(3);
    } else if (Home_Btn->boundingBox().containsPoint(Touch_Point)) {
        Choose(4);
    }
}

void Level_Screen::keyBackClicked() {
    Director::instance().audio().stopAllEffects();
    // Comes after the stop, which would otherwise cut off the tap sound as well.
    PlayEffect("tap.mp3");
    setKeypadEnabled(false);
    Director::instance().replaceScene(MainScreen::scene());
}

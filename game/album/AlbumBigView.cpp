// The album's big view: one photo over the grid, with wear it again, share and delete.
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "game/KeptLook.h"
#include "game/Look.h"
#include "game/ScreenKit.h"
#include "game/album/Album.h"
#include "game/album/Album_Screen.h"
#include "game/dressup/DressUp_View.h"
#include "platform/mHelper.h"
#include "widgets/ScreenLayout.h"

using namespace engine;

namespace {
constexpr float kPhotoScale = 0.66f;
constexpr float kButtonsY = 110;
// The grid's thumbnails use another prefix, so a photo and its thumbnail can be in the cache
// together.
std::string Key(int number) { return "album:" + std::to_string(number); }

// Points into the album's own list, so use it at once: a photo delivered or removed can move the
// entries. Null when no kept photo has the number.
const AlbumEntry* Entry(int number) {
    for (const AlbumEntry& e : Album::Photos())
        if (e.number == number) return &e;
    return nullptr;
}
}  // namespace

// Built once and left hidden. OpenPhoto later slips the photo in at z-order 1, between the shade
// at 0 and the buttons at 2.
void Album_Screen::MakeBigView() {
    Big_View = Node::create();
    Big_View->setName("Big_View");
    Big_View->setVisible(false);
    addChild(Big_View, 200);
    Sprite* shade = MemberSprite("Album_Shade.png", "Album_Shade");
    Size win = Director::instance().winSize();
    shade->setPosition(win.width / 2, win.height / 2);
    shade->setScaleX(win.width / shade->contentSize().width + 1);
    shade->setScaleY(2 * win.height / shade->contentSize().height);  // the squeezed layer too
    Big_View->addChild(shade, 0);

    const float y = CurrentShape().followEdge(kButtonsY, kButtonsY - 150);
    struct {
        Sprite** member;
        const char* file;
        const char* name;
        float x;
    } buttons[] = {{&Btn_Wear, "Album_Wear.png", "Btn_Wear", 214},
                   {&Btn_Share, "Share.png", "Btn_Share", 384},
                   {&Btn_Delete, "Album_Delete.png", "Btn_Delete", 554}};
    for (auto& b : buttons) {
        *b.member = MemberSprite(b.file, b.name);
        (*b.member)->setPosition(DesignPos(b.x, y));
        Big_View->addChild(*b.member, 2);
    }
    // Without a way to share on this host the button would do nothing: wear and delete
    // close up.
    if (!mHelper::CanSharePhoto()) {
        Btn_Share->setVisible(false);
        // The pair stays centred on 384 with the same 170 between buttons: 299 + 85 = 384 = 469 -
        // 85.
        Btn_Wear->setPosition(DesignPos(299, y));
        Btn_Delete->setPosition(DesignPos(469, y));
    }
    Btn_Close = MemberSprite("Album_Close.png", "Btn_Close");
    Btn_Close->setPosition(DesignPos(712.46f, HomeY()));
    Big_View->addChild(Btn_Close, 2);
}

void Album_Screen::OpenPhoto(int number) {
    const AlbumEntry* entry = Entry(number);
    if (!entry) return;
    // Must run before openNumber_ changes below, because it builds the old photo's cache key from
    // that number.
    ForgetBigPhoto();
    TextureCache& cache = Director::instance().textureCache();
    Texture2D* texture = cache.find(Key(number));
    if (!texture) {
        auto bytes = FileSystem::readFile(Album::Store().PhotoPath(number));
        std::string why = "missing";
        auto image = bytes ? Image::decodePng(bytes->data(), bytes->size(), &why) : std::nullopt;
        if (!image) {
            engine::log("album: photo %d unreadable (%s)", number, why.c_str());
            // A photo that cannot be read still opens, as a plain image of this size, so it can be
            // deleted from here.
            image = Image(768, 1024);
        }
        texture = cache.addImage(Key(number), *image);
    }
    Big_Photo = Sprite::createWithTexture(texture);
    Big_Photo->setName("Big_Photo");
    Big_Photo->setTag(number);
    // Halfway between 70 above the buttons' line and 40 below the upper line. The first arguments
    // give (110 + 70 + 1000 - 40) / 2 = 570, and the second ones (-40 + 70 + 1150 - 40) / 2 = 570
    // as well.
    const float middle = (CurrentShape().followEdge(kButtonsY, kButtonsY - 150) + 70 +
                          CurrentShape().followEdge(1000, 1150) - 40) /
                         2;
    Big_Photo->setPosition(DesignPos(384, middle));
    Big_Photo->setScale(kPhotoScale * MeanScale());
    Big_View->addChild(Big_Photo, 1);
    openNumber_ = number;
    Big_View->setVisible(true);
    // The grid behind must not scroll or take taps while the photo is open; ClosePhoto turns it on
    // again.
    if (Album_Strip) Album_Strip->setTouchEnabled(false);
}

// The sprite leaves the view before the cache is asked to drop its texture, which it does only for
// one no longer in use. Does nothing when no photo is open.
void Album_Screen::ForgetBigPhoto() {
    if (!Big_Photo) return;
    Big_Photo->removeFromParent();
    Big_Photo = nullptr;
    Director::instance().textureCache().removeUnused(Key(openNumber_));
}

void Album_Screen::ClosePhoto() {
    ForgetBigPhoto();
    openNumber_ = 0;
    Big_View->setVisible(false);
    if (Album_Strip) Album_Strip->setTouchEnabled(true);
}

// The first button hit wins, and a tap elsewhere does nothing. The share button joins the list
// only when it is shown, as it is hidden on hosts that cannot share.
void Album_Screen::BigViewTap(Vec2 at) {
    std::vector<const Node*> controls{Btn_Wear, Btn_Delete, Btn_Close};
    if (Btn_Share->isVisible()) controls.push_back(Btn_Share);
    auto hit = [&](Sprite* b) { return b->isVisible() && InTouchArea(*b, controls, at); };
    if (hit(Btn_Close)) {
        PlayEffect("tap.mp3");
        ClosePhoto();
    } else if (hit(Btn_Wear)) {
        PlayEffect("tap.mp3");
        WearAgain();
    } else if (hit(Btn_Share)) {
        PlayEffect("tap.mp3");
        // Sharing and deleting wait for Question to call back; both read openNumber_ at that
        // moment, not at the tap.
        Question->Ask([this] { SharePhoto(); });
    } else if (hit(Btn_Delete)) {
        PlayEffect("tap.mp3");
        Question->Ask([this] { DeletePhoto(); });
    }
}

void Album_Screen::WearAgain() {
    const AlbumEntry* entry = Entry(openNumber_);
    if (!entry) return;
    WearLook(entry->look);
    SaveLookIfChanged();
    // Input goes off before the scene is replaced, so a second tap or the back key cannot act on a
    // screen that is leaving.
    setTouchEnabled(false);
    setKeypadEnabled(false);
    Director::instance().replaceScene(DressUp_View::scene());
}

void Album_Screen::SharePhoto() {
    if (Entry(openNumber_)) mHelper::sharePhoto(Album::Store().PhotoPath(openNumber_));
}

void Album_Screen::DeletePhoto() {
    // Copied first, because ClosePhoto sets openNumber_ to 0. If the album cannot remove the
    // photo, the view is closed and the old grid stays as it was.
    const int number = openNumber_;
    ClosePhoto();
    if (!Album::Remove(number)) return;
    // The grid again without it; where it was, the rest close up.
    grid_.reset();
    // Only after the grid is gone, since it keeps a reference to this strip and pointers to the
    // rows in it.
    if (Album_Strip) Album_Strip->removeFromParent();
    Album_Strip = nullptr;
    MakeGrid();
}

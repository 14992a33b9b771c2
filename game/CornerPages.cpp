// What each page of the grown-ups' corner shows. The words are lettered pictures in the
// family's language (lang/TAG/Corner_*.png, drawn by the asset build); a right-to-left
// language reads the page mirrored.
#include <algorithm>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "game/AudioToggles.h"
#include "game/Globals.h"
#include "game/GrownUpsCorner.h"
#include "game/Language.h"
#include "game/ScreenKit.h"
#include "game/album/Album.h"

using namespace engine;

namespace {
// Distance between digit centres at full size; Number() shrinks it by the same 0.8 as the digits.
constexpr float kDigitWidth = 46;
// The two columns lie 170 either side of the middle, 384, so mirroring turns one into the other.
constexpr float kLeft = 214, kRight = 554;
}  // namespace

// Mirrors about 384: 214 becomes 554 and 690 becomes 78. Picture() and Number() apply it
// themselves, so their callers pass the left-to-right position.
float GrownUpsCorner::X(float x) const { return CurrentLanguageIsRightToLeft() ? 768 - x : x; }

// The picture hangs on page_node_, so it goes away with the page at the next Show().
Sprite* GrownUpsCorner::Picture(const std::string& file, const std::string& member, float x,
                                float y, float scale) {
    Sprite* s = MemberSprite(file, member);
    s->setPosition(X(x), y);
    s->setScale(scale);
    page_node_->addChild(s);
    return s;
}

// The word is a child of the button, centred in the button's own space, so it is not mirrored a
// second time. Only the button is recorded as a control; Tap() finds it there and runs its
// function.
Sprite* GrownUpsCorner::Button(const std::string& back, const std::string& word,
                               const std::string& member, float x, float y,
                               std::function<void()> tapped, float wordScale) {
    Sprite* button = Picture(back, member, x, y);
    Sprite* label = MemberSprite(word, member + "_Word");
    Size s = button->contentSize();
    label->setPosition(s.width / 2, s.height / 2);
    label->setScale(wordScale);
    button->addChild(label);
    controls_.push_back({button, std::move(tapped)});
    return button;
}

// Digits read left to right in every one of the ten languages' numbers as the game draws them.
void GrownUpsCorner::Number(long number, float x, float y) {
    const std::string text = std::to_string(number);
    // Steps back half the span between the first and last digit centres. Three digits at 214 start
    // at 214 - 36.8 = 177.2 and advance by 36.8. Only the centre is mirrored, never the digit
    // order.
    float left = X(x) - kDigitWidth * 0.8f * static_cast<float>(text.size() - 1) / 2;
    for (char d : text) {
        Sprite* digit = Sprite::create(std::string("Question_") + d + ".png");
        digit->setPosition(left, y);
        digit->setScale(0.8f);
        page_node_->addChild(digit);
        left += kDigitWidth * 0.8f;
    }
}

void GrownUpsCorner::BuildMain() {
    Picture(Lettered("Corner_Title.png"), "Corner_Title", 384, 950, 0.8f);
    // The picture is picked once from the toggle's current value, which is why ToggleMusic() and
    // ToggleSound() rebuild the page after a change.
    Sprite* music = Picture(MusicOnOff == 1 ? "Music_off.png" : "Music_on.png", "Corner_Music",
                            kLeft, 850, 0.8f);
    controls_.push_back({music, [this] { ToggleMusic(); }});
    Picture(Lettered("Corner_Music.png"), "Corner_Music_Word", kLeft, 785);
    Sprite* sound =
        Picture(SoundOnOff == 1 ? "Mute.png" : "Sound.png", "Corner_Sound", kRight, 850, 0.8f);
    controls_.push_back({sound, [this] { ToggleSound(); }});
    Picture(Lettered("Corner_Sound.png"), "Corner_Sound_Word", kRight, 785);

    Picture(Lettered("Corner_Language.png"), "Corner_Language", 384, 720);
    const auto& languages = GameLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        const std::string tag = languages[i].tag;
        float x = i % 2 == 0 ? kLeft : kRight;
        // Integer division puts two languages on a row: items 0 and 1 at 655, items 2 and 3 at
        // 583, items 8 and 9 at 367.
        float y = 655 - 72 * static_cast<float>(i / 2);
        bool current = tag == CurrentLanguage();
        Button(current ? "Corner_Pill_On.png" : "Corner_Pill.png", LanguageName(tag),
               "Corner_Lang_" + tag, x, y, [this, tag] {
                   // The language is chosen before the rebuild, because Show() takes the lettered
                   // pictures and the mirroring from the current one.
                   ChooseLanguage(tag);
                   Show(Page::Main);
               });
    }

    Picture(Lettered("Corner_Photos.png"), "Corner_Photos", kLeft, 280, 0.8f);
    Number(static_cast<long>(Album::Photos().size()), kLeft, 230);
    Picture(Lettered("Corner_Space.png"), "Corner_Space", kRight, 280, 0.8f);
    // Rounds up, so a single byte counts as 1 KB and 1025 bytes as 2, while an empty album stays
    // at 0.
    const long kb = static_cast<long>((Album::BytesKept() + 1023) / 1024);
    Number(kb, kRight - 40, 230);
    // The unit moves 12 further out per digit to clear a longer number: for 512 it stands at 554 +
    // 70 + 36 = 660, with the number centred on 514. Mirroring puts it on the number's other side.
    Picture("lang/names/Corner_KB.png", "Corner_KB",
            kRight + 70 + 12.0f * static_cast<float>(std::to_string(kb).size()), 230, 0.8f);
    Sprite* removeAll = Button(
        "Corner_Danger.png", Lettered("Corner_DeleteAll.png"), "Corner_DeleteAll", 384, 160,
        [this] { Show(Page::Confirm); }, 0.9f);
    // With no photos the button stays in controls_ but hidden, and Tap() passes over hidden
    // controls, so the confirm page cannot be reached from here.
    removeAll->setVisible(!Album::Photos().empty());

    Button(
        "Corner_Pill.png", Lettered("Corner_Privacy.png"), "Corner_Privacy", kLeft, 70,
        [this] { Show(Page::Privacy); }, 0.9f);
    Button(
        "Corner_Pill.png", Lettered("Corner_About.png"), "Corner_About", kRight, 70,
        [this] { Show(Page::About); }, 0.9f);
}

void GrownUpsCorner::BuildConfirm() {
    Picture(Lettered("Corner_Confirm.png"), "Corner_Confirm", 384, 620);
    Button("Corner_Danger.png", Lettered("Corner_Delete.png"), "Corner_Delete", kLeft, 440, [this] {
        // Removal comes first, so that the rebuilt main page counts the photos and their size
        // afresh.
        Album::RemoveAll();
        Show(Page::Main);
    });
    Button("Corner_Pill.png", Lettered("Corner_Keep.png"), "Corner_Keep", kRight, 440,
           [this] { Show(Page::Main); });
}

// Adds no controls of its own: the way out is the close button that Show() appends, which leads
// back to the main page.
void GrownUpsCorner::BuildPrivacy() {
    Picture(Lettered("Corner_Privacy.png"), "Corner_Privacy_Title", 384, 950);
    Picture(Lettered("Corner_PrivacyText.png"), "Corner_Privacy_Text", 384, 560);
}

void GrownUpsCorner::BuildAbout() {
    Picture(Lettered("Corner_About.png"), "Corner_About_Title", 384, 950);
    Picture(Lettered("Corner_Name.png"), "Corner_Name", 384, 860);
    Picture("lang/names/Corner_Version.png", "Corner_Version", 384, 795);
    Picture(Lettered("Corner_Licences.png"), "Corner_Licences", 384, 735, 0.8f);
    const int pages = LicencePages();
    // Without pages there is nothing to turn, and the code below needs at least one: std::clamp
    // requires its low bound not to exceed the high one, and turn divides by pages.
    if (pages == 0) return;
    // The page number outlives a rebuild, so it is brought into range each time before use.
    licencePage_ = std::clamp(licencePage_, 1, pages);
    Picture(LicencePage(licencePage_), "Corner_Licence_Page", 384, 380, 0.9f);
    auto turn = [this, pages](int by) {
        // Wraps both ways. With 5 pages, forward from 5 gives (4 + 1 + 5) % 5 + 1 = 1 and back
        // from 1 gives (0 - 1 + 5) % 5 + 1 = 5. Adding pages keeps the remainder from going
        // negative.
        licencePage_ = (licencePage_ - 1 + by + pages) % pages + 1;
        Show(Page::About);
    };
    // The next page is the way the family reads, and its arrow points there.
    const bool rtl = CurrentLanguageIsRightToLeft();
    Sprite* next =
        Picture(rtl ? "Btn_Prev.png" : "Btn_Next.png", "Corner_Licence_Next", 690, 735, 0.6f);
    // The control stores a copy of turn, which holds this and pages by value, so it still works
    // after this method returns.
    controls_.push_back({next, [turn] { turn(1); }});
    Sprite* prev =
        Picture(rtl ? "Btn_Next.png" : "Btn_Prev.png", "Corner_Licence_Prev", 78, 735, 0.6f);
    controls_.push_back({prev, [turn] { turn(-1); }});
    Number(licencePage_, 384, 45);
}

std::string GrownUpsCorner::LicencePage(int n) {
    return "lang/names/Corner_Licence_" + std::to_string(n) + ".png";
}

int GrownUpsCorner::LicencePages() {
    const FileSystem& files = Director::instance().files();
    // The page fetches the pages only when they are asked for: still coming, they are there.
    auto there = [&files](const std::string& page) {
        return files.assetExists(page) || files.assetStillComing(page);
    };
    // Counts from 1 up to the first gap and stops at 100: if pages 1, 2 and 4 are there, the
    // answer is 2.
    int n = 0;
    while (n < 100 && there(LicencePage(n + 1))) ++n;
    return n;
}

void GrownUpsCorner::ToggleMusic() {
    // The flip comes first, since both the volume and the saved text are worked out from the
    // global.
    MusicOnOff = MusicOnOff == 0 ? 1 : 0;
    Director::instance().audio().setBackgroundMusicVolume(MusicVolume());
    SaveAudioToggles();
    Show(Page::Main);
}

void GrownUpsCorner::ToggleSound() {
    SoundOnOff = SoundOnOff == 0 ? 1 : 0;
    Director::instance().audio().setEffectsVolume(EffectsVolume());
    SaveAudioToggles();
    Show(Page::Main);
}

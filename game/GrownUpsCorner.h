#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/GrownUpsQuestion.h"

// The grown-ups' corner, over the activity it was opened from: behind the grown-ups'
// question, the music and sound, the language, the album's figures and deleting them all,
// the privacy statement and about. While it is open every touch and the back key are its
// own; the back key and the close button go back a page, then out.
//
// Where to look: opening, input and the pages' order here and in GrownUpsCorner.cpp; what
// each page shows in CornerPages.cpp.
class GrownUpsCorner : public engine::Layer, public engine::TouchClaimer {
public:
    enum class Page { Question, Main, Confirm, Privacy, About };

    // Over the running scene, asking the question first.
    // `closed` is told when it closes (the panel's switches show what the corner set).
    static GrownUpsCorner* OpenOver(engine::Node& scene, std::function<void()> closed);
    static GrownUpsCorner* create();
    bool init() override;
    void onExit() override;

    bool touchBegan(engine::Touch& touch) override;
    engine::Node* claimerNode() override { return this; }
    void keyBackClicked() override;

    Page CurrentPage() const { return page_; }
    void Show(Page page);
    void Leave();

    GrownUpsQuestion* Question = nullptr;
    engine::Sprite* Corner_Board = nullptr;
    engine::Sprite* Corner_Close = nullptr;

private:
    // A thing on the page that takes a tap.
    struct Control {
        engine::Node* node;
        std::function<void()> tapped;
    };

    void registerWithTouchDispatcher() override;
    void unregisterFromTouchDispatcher() override;
    void Tap(engine::Vec2 at);

    // The pages (CornerPages.cpp).
    void BuildMain();
    void BuildConfirm();
    void BuildPrivacy();
    void BuildAbout();
    // x mirrored where the language reads right to left.
    float X(float x) const;
    engine::Sprite* Picture(const std::string& file, const std::string& member, float x, float y,
                            float scale = 1);
    engine::Sprite* Button(const std::string& back, const std::string& word,
                           const std::string& member, float x, float y,
                           std::function<void()> tapped, float wordScale = 1);
    void Number(long number, float x, float y);
    static std::string LicencePage(int n);
    static int LicencePages();
    void ToggleMusic();
    void ToggleSound();

    engine::Node* page_node_ = nullptr;
    std::vector<Control> controls_;
    Page page_ = Page::Question;
    int licencePage_ = 1;
    std::function<void()> closed_;
};

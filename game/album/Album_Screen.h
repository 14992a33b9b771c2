#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GrownUpsQuestion.h"
#include "game/album/AlbumGrid.h"
#include "widgets/ScreenLayout.h"
#include "widgets/VEScrollView.h"

// Her album: the photos taken with the settings panel's share item, newest first, in frames
// on a strip that scrolls like the item strips. A tap shows a photo big, to wear that look
// again, or, after the grown-ups' question, to share or delete it. Home and the back key lead
// back to the main menu.
//
// Where to look: the build, the grid and home in Album_Screen.cpp; the big view with its
// buttons in AlbumBigView.cpp; the grid's rows and their pictures in AlbumGrid.*.
class Album_Screen : public engine::Layer {
public:
    static engine::Scene* scene();
    static Album_Screen* create();
    bool init() override;
    void update(float dt) override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void keyBackClicked() override;
    void GoHome();

    // The big view of one photo, and what its buttons do.
    void OpenPhoto(int number);
    void ClosePhoto();
    void WearAgain();
    void SharePhoto();
    void DeletePhoto();
    int OpenNumber() const { return openNumber_; }

    engine::Sprite* Album_Bg = nullptr;
    engine::Sprite* Home_Btn = nullptr;
    engine::Sprite* Album_Empty = nullptr;
    VEScrollView* Album_Strip = nullptr;
    engine::Node* Big_View = nullptr;
    engine::Sprite* Big_Photo = nullptr;
    engine::Sprite* Btn_Wear = nullptr;
    engine::Sprite* Btn_Share = nullptr;
    engine::Sprite* Btn_Delete = nullptr;
    engine::Sprite* Btn_Close = nullptr;
    GrownUpsQuestion* Question = nullptr;
    AlbumGrid* Grid() const { return grid_.get(); }

private:
    // Home (and the big view's close over it): where the selection screen has its home at
    // 9:16, inside the top edge at 3:4.
    static float HomeY() { return CurrentShape().followEdge(955, 1130.13f); }
    void MakeGrid();
    void MakeBigView();
    void StripTapped(engine::Node* row);
    void BigViewTap(engine::Vec2 at);
    void ForgetBigPhoto();

    std::unique_ptr<AlbumGrid> grid_;
    int openNumber_ = 0;
};

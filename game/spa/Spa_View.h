#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/OneFinger.h"
#include "game/face/Expression.h"
#include "widgets/SnapshotEraser.h"

namespace engine {
class ParticleSystem;
}
class GirlFace;
class SettingPannel;

// The spa treatment: a dirty face, thirteen tools on six pages of the panel, each tool picked
// up from the panel, dragged over the face and put back when the finger lifts.
//
// The build is in SpaScene.cpp, paging in SpaPages.cpp, pick-up and release in SpaTouch.cpp,
// the shared stroke mechanics and the washing tools in SpaWashing.cpp, the masks and steamer
// in SpaMasks.cpp, the spot tools in SpaSpotTools.cpp and the girl's face in SpaFace.cpp.
class Spa_View : public engine::Layer {
public:
    static engine::Scene* scene();
    // Everything on the panel a finger may take or tap; each takes touches in its touch area.
    std::vector<const engine::Node*> PanelControls() const;
    static Spa_View* create();
    bool init() override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;
    void keyBackClicked() override;
    void onExit() override;

    // Paging.
    void Next_Tap();
    void Prev_Tap();
    void Reset();
    void ResetSpa();
    void SetTouch();
    // Touch off: a held tool goes home and the finger is free.
    void StopListening();

    // The face.
    void EyeBlink();
    void StopeEyeBlink();
    void playVoice();
    void setVoice();
    void SetEyeDust1();
    void SetEyeDust2();

    // Stroke mechanics.
    void Photo_Init();

    static constexpr int kCoverPoints = 45;
    static constexpr int kPimples = 10;
    static constexpr int kBrowHairs = 10;
    static constexpr int kDrops = 10;

    // Scene members.
    engine::Sprite* Spa_Bg = nullptr;
    SettingPannel* Spa_Setting = nullptr;
    engine::Layer* Panel_Layer = nullptr;
    engine::Sprite* Panel_Bg = nullptr;
    engine::Sprite* Btn_Next = nullptr;
    engine::Sprite* Btn_Prev = nullptr;
    engine::Sprite* Tool_SoapStand = nullptr;
    engine::Sprite* Tool_Soap = nullptr;
    engine::Sprite* Move_Soap = nullptr;
    engine::Sprite* Tool_Shower = nullptr;
    engine::Sprite* Move_Shower = nullptr;
    engine::Sprite* Tool_Towel = nullptr;
    engine::Sprite* Move_Towel = nullptr;
    engine::Sprite* Tool_MaskBox1 = nullptr;
    engine::Sprite* Tool_Brush1 = nullptr;
    engine::Sprite* Move_Brush = nullptr;
    engine::Sprite* Tool_MaskBox2 = nullptr;
    engine::Sprite* Tool_Brush2 = nullptr;
    engine::Sprite* Tool_MaskBox3 = nullptr;
    engine::Sprite* Tool_Brush3 = nullptr;
    engine::Sprite* Tool_Table = nullptr;
    engine::Sprite* Tool_Plucker = nullptr;
    engine::Sprite* Move_Plucker = nullptr;
    engine::Sprite* Tool_Needle = nullptr;
    engine::Sprite* Move_Needle = nullptr;
    engine::Sprite* Tool_EyePad1 = nullptr;
    engine::Sprite* Tool_EyePad2 = nullptr;
    engine::Sprite* Tool_CukeTable = nullptr;
    engine::Sprite* Move_Cuke1 = nullptr;
    engine::Sprite* Tool_Cuke1 = nullptr;
    engine::Sprite* Move_Cuke2 = nullptr;
    engine::Sprite* Tool_Cuke2 = nullptr;
    engine::Sprite* Tool_Steamer = nullptr;
    engine::Sprite* Move_Steamer = nullptr;
    engine::ParticleSystem* Steam_Fx = nullptr;
    engine::Sprite* Spa_Body = nullptr;
    engine::Sprite* Spa_HeadTowel = nullptr;
    engine::Sprite* Spa_Eyes = nullptr;
    // Her own faces over her eyes and her rosy cheeks, and what drives them; the blink loop
    // above stays the screen's own.
    engine::Sprite* Spa_Mood = nullptr;
    engine::Sprite* Spa_Cheeks = nullptr;
    GirlFace* Girl_Face = nullptr;
    engine::Sprite* Cover_Tracker = nullptr;
    engine::Sprite* Cover_Point[kCoverPoints] = {};
    engine::Sprite* Spa_Pimple[kPimples] = {};
    engine::ParticleSystem* Shower_Fx = nullptr;
    engine::Sprite* Face_Dirt1 = nullptr;
    engine::Sprite* Face_Dirt2 = nullptr;
    engine::Sprite* Face_Dirt3 = nullptr;
    engine::Sprite* Soap_Foam = nullptr;
    engine::Sprite* Face_Mask1 = nullptr;
    engine::Sprite* Face_Mask2 = nullptr;
    engine::Sprite* Face_Mask3 = nullptr;
    engine::RenderTexture* Paint_Texture = nullptr;
    engine::Sprite* Spa_Eraser = nullptr;
    engine::Sprite* Brow_Hair[kBrowHairs] = {};
    engine::Sprite* Water_Drop[kDrops] = {};
    engine::Sprite* Spa_EyeDust1 = nullptr;
    engine::Sprite* Spa_EyeDust2 = nullptr;

    // State.
    int Page_No = 0;
    int Wash_Step = 0;
    int Cover_Count = 0;
    int Tool_Id = 0;
    unsigned Loop_On = 0;  // the steamer keeps its loop's sound id here
    unsigned Loop_Id = 0;
    int Cuke1_Eye = 0, Cuke2_Eye = 0;
    int Dry_Count = 0;
    int Pluck_Count = 0;
    int Pimple_Count = 0;
    engine::Vec2 Touch_Point;
    engine::Vec2 Panel_Point;
    bool Soap_Done = false, Mask1_Done = false, Mask3_Done = false;
    int Voice_Pimple = 0, Voice_Mask = 0, Voice_Brow = 0;
    unsigned Voice_Id = 0;

private:
    // Building.
    engine::Sprite* Add(const char* file, const std::string& member, engine::Node* parent, float x,
                        float y, int z, bool layoutScale = true);
    void BuildFace();
    void BuildAnswers();
    void BuildPanel();
    void StartDrips();

    // Touch points.
    engine::Vec2 PanelToLayer(engine::Vec2 panelPoint) const;
    void UpdatePoints(const engine::Touch& touch);
    bool PageButtons();
    bool PickUp();
    void Release();
    // Her answers: a face held while a tool works on hers (none: let go), and a wince.
    void FeelTool(bool onFace, Expression e, const char* sound);
    void Wince();
    // Puts a held tool home and forgets the finger, whose lift may never come.
    void LetGo();

    // Tools at work, one move event each.
    void Soap(const engine::Touch& touch);
    void Shower(const engine::Touch& touch);
    void Towel();
    void MaskBrush(int n, const engine::Touch& touch);
    void Steamer();
    void Plucker();
    void Needle();
    void EyePad(int k);
    void Cuke(int k);

    // Shared stroke mechanics.
    // The finger's segment of this move event, current and previous point, in layer space.
    struct Segment {
        engine::Vec2 current, previous;
    };
    Segment StrokeSegment(const engine::Touch& touch) const;
    // The scrub stroke of the soap and the masks: `place` puts the tool at each point, and
    // the overlay (foam or mask) is drawn into the snapshot after the stamps.
    void OverlayStroke(const engine::Touch& touch, const std::function<void(engine::Vec2)>& place,
                       engine::Sprite* overlay);
    void CoverSingleMark();
    bool CompletionTest();
    void SpaReward(engine::Vec2 at, const char* effect = "object_tap_sparkle.mp3",
                   bool clearPaintAfterVoice = false);
    void StartLoop(const char* file);
    void StopLoop();
    void ClearCoverage();
    void ParkEraser();
    void RaiseDrops();
    void RinseOverlays();
    // What a snapshot of the face is taken of.
    std::vector<engine::Node*> FaceParts() const;
    bool EraserOver(const engine::Node* node) const;
    bool EraserOverRect(engine::Vec2 corner) const;
    void LiftCukes();
    void LiftCuke(int k);
    void LayCuke(int k, int eye, engine::Vec2 point);
    void StopToolSounds();

    engine::Vec2 PadHome(const engine::Sprite* pad) const;
    void ReturnPad(engine::Sprite* pad);

    SnapshotEraser Painter;
    OneFinger Finger;  // the finger that holds the tool, and only while it does
};

/*
 * Stacks the items on the gear's spot, all but the gear hidden, and sends taps on them to
 * menuItemFunction, which picks the action by tag. It drops a tap while an item still has an
 * action running, because the hops are relative and must land before the way back starts. The
 * sound and music switches are globals, applied again by each new panel.
 */
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

// The overlay of every activity: a gear that fans out the level, sound, music and share
// buttons, and the grown-ups' small item beyond them, and folds them back in.
class SettingPannel : public engine::Layer {
public:
    static SettingPannel* create();
    bool init() override;
    void menuItemFunction(engine::Node* sender);

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    engine::Size Win_Size;
    engine::Vec2 Touch_Point;
    float Scale_X = 0;
    float Scale_Y = 0;
    // 0 when folded, 1 when fanned out; it changes as the hops start, not when they land.
    int Panel_Open = 0;
    bool Is_Landscape = false;
    engine::MenuItemImage* Btn_Setting = nullptr;
    engine::MenuItemImage* Btn_Sound = nullptr;
    engine::MenuItemImage* Btn_Music = nullptr;
    engine::MenuItemImage* Btn_Share = nullptr;
    engine::MenuItemImage* Btn_Level = nullptr;
    engine::MenuItemImage* Btn_Corner = nullptr;
    engine::Menu* Setting_Menu = nullptr;

private:
    // One scale for both axes, used by the pulses: 1 across and 1.5 up give 1.25.
    float PanelScale() const { return (Scale_X + Scale_Y) / 2; }
    engine::MenuItemImage* MakeItem(const char* file, const char* member, int tag, engine::Vec2 at);
    void SetItemImage(engine::MenuItemImage* item, const char* file);
    // Leaves the gear out, so a folded panel can still be opened.
    void SetItemsEnabled(bool enabled);
    void Pulse(engine::MenuItemImage* item);
    void FanOut();
    void FoldIn();
    void ApplySound();
    void ApplyMusic();
    void Capture();
    void Snapshot(engine::RenderTexture* picture);
};

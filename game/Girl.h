#pragma once

// The girl the child plays: one of the main menu's three (1 to 3, its Main_Char1 to 3), in
// the spa, makeup, dress-up and on the selection screen. Her skin is in the pictures drawn
// for each girl, which the texture cache answers with (ShowGirl); her hair and eyes start as
// the menu shows them and are then the child's to change.
constexpr int kGirls = 3;
constexpr int kDefaultGirl = 2;  // the girl of a fresh look, in the pictures' own files

extern int Girl;

// Her hair and eye colour on the menu, as items of the makeup strips.
struct OwnLook {
    int hair, eyeBall;
};
OwnLook OwnLookOf(int girl);

// The girl tapped on the menu. The same girl again keeps the look she has; another brings
// her own hair and eyes.
void ChooseGirl(int girl);
// Points the texture cache at Girl's pictures: call whenever Girl changes.
void ShowGirl();

/*
 * Holds the process-wide switches and the chosen look, puts them back to their start values and
 * writes the look out as text. The look's start values stand both in the definitions and in
 * ResetLookState(), so a change to one must be made in the other for a reset to match a new
 * process.
 */
#include "game/Globals.h"

#include "engine/director/Director.h"
#include "game/Girl.h"

int MusicOnOff = 0;
int SoundOnOff = 0;

// Hair 8 and eyes 0 are what OwnLookOf() gives the default girl, so these two must follow it.
int Hair = 8;
int EyeBall = 0;
int Blusher = 0;
int EyeBro = 1;
int EyeShadow = 0;
int EyeLinar = 0;
int EyeLashe = 1;
int Earing = 0;
int Lipstick = 8;
int Dress_Top = 1;
int Full_Dress = 0;
int Dress_Botum = 1;
int Necklass = 0;
int EyeMask = 0;
int Stocking = 0;
int Shous = 1;

uint32_t Random32() { return engine::Director::instance().random().next(); }

void ResetLookState() {
    // A fresh look is the chosen girl's own.
    const OwnLook own = OwnLookOf(Girl);
    Hair = own.hair;
    EyeBall = own.eyeBall;
    Blusher = 0;
    EyeBro = 1;
    EyeShadow = 0;
    EyeLinar = 0;
    EyeLashe = 1;
    Earing = 0;
    Lipstick = 8;
    Dress_Top = 1;
    Full_Dress = 0;
    Dress_Botum = 1;
    Necklass = 0;
    EyeMask = 0;
    Stocking = 0;
    Shous = 1;
}

void ResetGlobals() {
    isIphone5 = false;
    iphone5_Pos = 0;
    MusicOnOff = SoundOnOff = 0;
    scrollX = scrollY = 0;
    isScrollViewTouch = false;
    // Girl is set before ResetLookState(), which reads it to choose the hair and eyes.
    Girl = kDefaultGirl;
    ShowGirl();
    ResetLookState();
}

std::string LookJson() {
    struct Entry {
        const char* name;
        int value;
    };
    const Entry look[] = {
        {"Hair", Hair},           {"EyeBall", EyeBall},       {"Blusher", Blusher},
        {"EyeBro", EyeBro},       {"EyeShadow", EyeShadow},   {"EyeLinar", EyeLinar},
        {"EyeLashe", EyeLashe},   {"Earing", Earing},         {"Lipstick", Lipstick},
        {"Dress_Top", Dress_Top}, {"Full_Dress", Full_Dress}, {"Dress_Botum", Dress_Botum},
        {"Necklass", Necklass},   {"EyeMask", EyeMask},       {"Stocking", Stocking},
        {"Shous", Shous}};
    std::string out = "{";
    for (const Entry& e : look) {
        // Before the first entry out holds just the brace, length 1, so commas come only between
        // entries.
        if (out.size() > 1) out += ",";
        out += "\"" + std::string(e.name) + "\":" + std::to_string(e.value);
    }
    return out + "}";
}

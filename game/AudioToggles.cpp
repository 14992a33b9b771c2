/*
 * Keeps the two sound switches across restarts as a small text file and turns them into volumes.
 * Saving formats the globals and writes the text; loading parses it back and falls back to both
 * on. In the globals 1 means off and 0 means on, and the helpers here translate between that and
 * the words.
 */
#include "game/AudioToggles.h"

#include <sstream>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/Globals.h"

namespace {

const char* const kFile = "settings.txt";

const char* Word(int onOff) { return onOff == 1 ? "off" : "on"; }

// The key has to be the expected one, so swapped lines are rejected. onOff changes only on
// success.
bool ReadWord(std::istream& in, const char* key, int& onOff) {
    std::string name, value;
    if (!(in >> name >> value) || name != key) return false;
    if (value != "on" && value != "off") return false;
    onOff = value == "off" ? 1 : 0;
    return true;
}

std::string AudioTogglesText(int musicOnOff, int soundOnOff) {
    return std::string("music ") + Word(musicOnOff) + "\nsound " + Word(soundOnOff) + "\n";
}

// Parses into locals first, so one good line and one bad leave both outputs alone. An extra word
// after the second value also fails.
bool ParseAudioToggles(const std::string& text, int& musicOnOff, int& soundOnOff) {
    std::istringstream in(text);
    int music = 0, sound = 0;
    std::string rest;
    if (!ReadWord(in, "music", music) || !ReadWord(in, "sound", sound) || in >> rest) return false;
    musicOnOff = music;
    soundOnOff = sound;
    return true;
}

}  // namespace

void LoadAudioToggles() {
    // Both failure paths below rely on this reset for their "music and sound on".
    MusicOnOff = SoundOnOff = 0;
    const engine::FileSystem& files = engine::Director::instance().files();
    std::string path = files.writablePath(kFile);
    auto bytes = engine::FileSystem::readFile(path);
    if (!bytes) {
        engine::log("settings: no %s yet, music and sound on", kFile);
        return;
    }
    if (!ParseAudioToggles(std::string(bytes->begin(), bytes->end()), MusicOnOff, SoundOnOff))
        engine::warn("settings: %s is broken, music and sound on", kFile);
}

void SaveAudioToggles() {
    const engine::FileSystem& files = engine::Director::instance().files();
    std::string text = AudioTogglesText(MusicOnOff, SoundOnOff);
    auto why = engine::FileSystem::writeFileWhole(
        files.writablePath(kFile), reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (why) {
        engine::warn("settings: %s not written: %s", kFile, why->c_str());
        return;
    }
    files.notifyWritten(kFile);
}

float MusicVolume() { return MusicOnOff == 1 ? 0.0f : 0.2f; }
float EffectsVolume() { return SoundOnOff == 1 ? 0.0f : 1.0f; }

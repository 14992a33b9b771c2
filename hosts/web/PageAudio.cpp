/*
 * Passes each playback call first to the silent engine and then to the page, which makes the
 * sound. The engine goes first because its answer shapes the page's call: whether music is
 * playing, which id an effect has, what volume was kept. The static calls at the end go to the
 * page alone and leave the engine's state as it was.
 */
#include "hosts/web/PageAudio.h"

#include "hosts/web/PageAssets.h"

extern "C" {
void salon_audio_unlock();
int salon_audio_running();
void salon_audio_suspend(int suspend);
void salon_audio_music(const char* path, int loop);
void salon_audio_music_stop();
void salon_audio_music_pause(int pause);
void salon_audio_music_volume(float volume);
int salon_audio_music_state();
void salon_audio_effect(unsigned id, const char* path, int loop);
void salon_audio_effect_stop(unsigned id);
void salon_audio_effects_stop_all();
void salon_audio_effects_pause(int pause);
void salon_audio_effects_volume(float volume);
int salon_audio_effects_playing();
}

namespace web {

PageAudio::PageAudio(const std::string& assetRoot, engine::AudioObserver* observer)
    : logic_(assetRoot, observer), files_(assetRoot, std::string()) {
    logic_.setKeepsRequests(false);  // a game that plays for hours needs no record of it
    // This check, unlike assetComing(), also asks for the file, so a sound wanted now is fetched
    // ahead of its turn.
    logic_.setArrivals(assetOnItsWay);
}

void PageAudio::playBackgroundMusic(const std::string& file, bool loop) {
    logic_.playBackgroundMusic(file, loop);
    // When the engine has no music playing after the call, the page is stopped too, so an earlier
    // track does not sound on against the engine's state.
    if (logic_.isMusicPlaying())
        salon_audio_music(files_.assetPath(file).c_str(), loop);
    else
        salon_audio_music_stop();
}

void PageAudio::stopBackgroundMusic() {
    logic_.stopBackgroundMusic();
    salon_audio_music_stop();
}

void PageAudio::pauseBackgroundMusic() {
    logic_.pauseBackgroundMusic();
    salon_audio_music_pause(1);
}

void PageAudio::resumeBackgroundMusic() {
    logic_.resumeBackgroundMusic();
    salon_audio_music_pause(0);
}

void PageAudio::setBackgroundMusicVolume(float volume) {
    logic_.setBackgroundMusicVolume(volume);
    // Read back instead of passing the argument on, so the page uses the value the engine kept.
    salon_audio_music_volume(logic_.backgroundMusicVolume());
}

unsigned PageAudio::playEffect(const std::string& file, bool loop) {
    unsigned id = logic_.playEffect(file, loop);
    // An id of 0 means no effect began, and the page is not called. Otherwise the page gets the
    // engine's own id, so one id later stops the effect on both sides.
    if (id != 0) salon_audio_effect(id, files_.assetPath(file).c_str(), loop);
    return id;
}

void PageAudio::stopEffect(unsigned id) {
    logic_.stopEffect(id);
    salon_audio_effect_stop(id);
}

void PageAudio::stopAllEffects() {
    logic_.stopAllEffects();
    salon_audio_effects_stop_all();
}

void PageAudio::pauseAllEffects() {
    logic_.pauseAllEffects();
    salon_audio_effects_pause(1);
}

void PageAudio::resumeAllEffects() {
    logic_.resumeAllEffects();
    salon_audio_effects_pause(0);
}

void PageAudio::setEffectsVolume(float volume) {
    logic_.setEffectsVolume(volume);
    salon_audio_effects_volume(logic_.effectsVolume());
}

int PageAudio::musicState() { return salon_audio_music_state(); }
int PageAudio::effectsSounding() { return salon_audio_effects_playing(); }
bool PageAudio::sounding() { return salon_audio_running() != 0; }
void PageAudio::unlock() { salon_audio_unlock(); }
// Hiding the page does not change what the engine counts as playing, so nothing has to be restored
// there afterwards.
void PageAudio::suspend(bool suspended) { salon_audio_suspend(suspended ? 1 : 0); }

}  // namespace web

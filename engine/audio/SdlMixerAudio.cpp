/*
 * Plays one music track and overlapping effects through SDL2_mixer, whose state is global to the
 * process. `open` brings the library up and the destructor takes it down, so a second engine can
 * open only after the first is destroyed. An effect goes from cached chunk to mixer channel, and
 * the slot with that channel's index records its id. Stop and state queries map the id back
 * through the slots, checking with the mixer because a sound can end between frames.
 */
#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/Volume.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
bool instanceOpen = false;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}
}  // namespace

// Starts SDL audio, the mp3 decoder and the device in that order; a failure undoes the steps
// already taken and returns null, with the reason in `error` if that is non-null.
std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(const std::string& assetRoot,
                                                   AudioObserver* observer, int channels,
                                                   std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    if (instanceOpen) return fail("the mixer is already open");
    if (channels < 1) return fail("no mixer channels requested");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return fail(std::string("SDL audio: ") + SDL_GetError());
    }
    // A machine without a sound card (Xvfb on a server, a container): asking the driver to
    // open one anyway only fills the terminal with its complaints.
    if (SDL_GetNumAudioDevices(0) == 0) {
        // The driver name has to be read before the subsystem quits, since SDL reports none
        // afterwards.
        std::string reason = std::string("SDL's ") + SDL_GetCurrentAudioDriver() +
                             " driver finds no output device";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(reason);
    }
    // Without the mp3 decoder effects and music would fail one by one; better to know now.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        std::string reason = std::string("mp3 decoder: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(reason);
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string reason = std::string("mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(reason);
    }
    Mix_AllocateChannels(channels);
    // Set only after the last step that can fail, so a failed attempt does not block a later one.
    instanceOpen = true;
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(assetRoot, observer, channels));
}

SdlMixerAudio::SdlMixerAudio(const std::string& assetRoot, AudioObserver* observer, int channels)
    : assets_(assetRoot, std::string()), observer_(observer), slots_(channels) {
    // Channel -1 means the channels allocated so far, so `open` must allocate them before
    // constructing.
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

SdlMixerAudio::~SdlMixerAudio() {
    // Channels and music must be silent before their data is freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared last, once the library is down and `open` may start it again.
    instanceOpen = false;
}

// Writes `path` only on success; `what` is just the word used in the warning.
bool SdlMixerAudio::resolve(const std::string& file, const char* what, std::string& path) const {
    if (!assets_.assetExists(file)) {
        if (assets_.firstProblemWith(file)) warn("audio: %s file missing: %s", what, file.c_str());
        return false;
    }
    path = assets_.assetPath(file);
    return true;
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Asking for a track ends the old one even when the new one cannot play.
    Mix_HaltMusic();
    // The same file keeps its decoded track and merely restarts. A failed load leaves `musicFile_`
    // empty and `music_` null, so the next request tries again.
    if (music_ && file != musicFile_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
    std::string path;
    if (!music_ && resolve(file, "music", path)) {
        music_ = Mix_LoadMUS(path.c_str());
        if (music_) {
            musicFile_ = file;
        } else if (assets_.firstProblemWith(file)) {
            warn("audio: cannot decode music %s: %s", file.c_str(), Mix_GetError());
        }
    }
    // Music counts plays, so 1 means once; effects count repeats, so `playEffect` passes 0 for
    // once.
    if (music_ && Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        warn("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
    }
    if (observer_) observer_->onMusic(file, loop);
}

void SdlMixerAudio::stopBackgroundMusic() {
    // The track stays loaded, so asking for the same file again skips the decoding.
    Mix_HaltMusic();
    if (observer_) observer_->onMusicStop();
}

void SdlMixerAudio::pauseBackgroundMusic() {
    Mix_PauseMusic();
    if (observer_) observer_->onMusicPause();
}

void SdlMixerAudio::resumeBackgroundMusic() {
    Mix_ResumeMusic();
    if (observer_) observer_->onMusicResume();
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    if (observer_) observer_->onMusicVolume(musicVolume_);
}

bool SdlMixerAudio::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

// The mixer counts paused music as playing, so `isMusicPlaying` stays true during a pause.
bool SdlMixerAudio::isMusicPaused() const { return isMusicPlaying() && Mix_PausedMusic() != 0; }

// Loads an effect on first use and keeps it until the destructor, as channels may still be reading
// its data. Failures are not cached and are retried on the next request.
Mix_Chunk* SdlMixerAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    std::string path;
    if (!resolve(file, "effect", path)) return nullptr;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        if (assets_.firstProblemWith(file))
            warn("audio: cannot decode effect %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(file, loaded);
    return loaded;
}

// Picks the channel to give up when the mixer has none free: the oldest one-shot, or the oldest
// loop if nothing else is playing. With a loop started 1st and one-shots started 2nd and 3rd, the
// 2nd is cut.
int SdlMixerAudio::channelToCut() const {
    int oneShot = -1;
    int any = -1;
    for (int c = 0; c < channelCount(); ++c) {
        const Slot& slot = slots_[c];
        // A channel that finished since the mixer said "full" is free: take it.
        if (slot.id == 0 || !Mix_Playing(c)) return c;
        if (any < 0 || slot.started < slots_[any].started) any = c;
        if (!slot.loop && (oneShot < 0 || slot.started < slots_[oneShot].started)) oneShot = c;
    }
    return oneShot >= 0 ? oneShot : any;
}

unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop) {
    unsigned id = 0;
    if (Mix_Chunk* data = chunk(file)) {
        int loops = loop ? -1 : 0;
        int channel = Mix_PlayChannel(-1, data, loops);
        if (channel < 0) {
            channel = channelToCut();
            Mix_HaltChannel(channel);
            channel = Mix_PlayChannel(channel, data, loops);
        }
        if (channel >= 0 && channel < channelCount()) {
            // An id is used up only when a sound starts; failures return 0. Overwriting the slot
            // also retires the id of an effect that was cut, so stopping that id later cannot hit
            // the new sound.
            id = nextId_++;
            slots_[channel] = Slot{id, loop, ++startCount_};
        } else {
            warn("audio: cannot play effect %s: %s", file.c_str(), Mix_GetError());
        }
    }
    if (observer_) observer_->onEffect(file, loop, id);
    return id;
}

int SdlMixerAudio::findChannel(unsigned id) const {
    if (id == 0) return -1;
    for (int c = 0; c < channelCount(); ++c) {
        // A finished sound may still hold its slot until `update`, hence the check. Paused
        // channels count as playing, so a paused effect can still be found and stopped.
        if (slots_[c].id == id) return Mix_Playing(c) ? c : -1;
    }
    return -1;
}

bool SdlMixerAudio::isEffectPlaying(unsigned id) const { return findChannel(id) >= 0; }

bool SdlMixerAudio::isEffectPaused(unsigned id) const {
    int channel = findChannel(id);
    return channel >= 0 && Mix_Paused(channel) != 0;
}

void SdlMixerAudio::stopEffect(unsigned id) {
    int channel = findChannel(id);
    // An id that is finished or unknown changes nothing, and the observer is not told.
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    slots_[channel] = Slot{};
    if (observer_) observer_->onEffectStop(id);
}

void SdlMixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (Slot& slot : slots_) slot = Slot{};
    if (observer_) observer_->onEffectsStopAll();
}

void SdlMixerAudio::pauseAllEffects() {
    Mix_Pause(-1);
    if (observer_) observer_->onEffectsPauseAll();
}

void SdlMixerAudio::resumeAllEffects() {
    Mix_Resume(-1);
    if (observer_) observer_->onEffectsResumeAll();
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // Channel volume outlives the sound on it, so future effects get it too.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    if (observer_) observer_->onEffectsVolume(effectsVolume_);
}

void SdlMixerAudio::update() {
    for (int c = 0; c < channelCount(); ++c) {
        // Frees the slots of sounds that ended by themselves; paused ones keep theirs.
        if (slots_[c].id != 0 && !Mix_Playing(c)) slots_[c] = Slot{};
    }
}

}  // namespace engine

// The id, state and forwarding rules both backends promise, plus what only the mixer can show.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioFactory.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Mono 16-bit PCM: a quiet square wave, long enough or short enough as a test needs.
void writeWav(const fs::path& path, int milliseconds) {
    const uint32_t rate = 8000;
    // 10 ms gives 80 samples, or 160 bytes. The product is taken in 32 bits, so lengths beyond
    // about 536 seconds would wrap; the longest used here is 20.
    const uint32_t samples = rate * milliseconds / 1000;
    const uint32_t bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers copy a number as it lies in memory, which gives the little-endian fields WAV
    // calls for on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes 36 are counted, plus
    // the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, the bytes per second,
    // 2 bytes per sample frame and 16 bits per sample. The rate and the sizes have to agree, or a
    // decoder may refuse the file or misjudge its length.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // The level changes every 20 samples, so a full wave takes 40, which is 200 Hz at this rate.
    // The two values are 1024 and -1024 as signed samples, a small part of the full range.
    for (uint32_t i = 0; i < samples; ++i) u16((i / 20) % 2 ? 0x0400 : 0xFC00);
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Files for every test in this binary, made once and removed at exit.
struct AssetDir {
    AssetDir() {
        // mkdtemp writes the final name over the X characters, so it needs a buffer that can be
        // changed, which a string literal is not.
        std::string pattern = (fs::temp_directory_path() / "audio_test_XXXXXX").string();
        path = mkdtemp(pattern.data());
        // Twenty seconds outlast the checks made on them, so an effect that is no longer playing
        // was stopped or cut and did not simply end.
        writeWav(path / "long.wav", 20000);
        writeWav(path / "loop.wav", 20000);
        // Short enough to end by itself while a test waits for it.
        writeWav(path / "short.wav", 10);
        // Begins like a WAV file but has no usable format chunk. The length is passed along
        // because the text holds zero bytes, where a plain string conversion would stop; the
        // subtraction drops the terminator.
        const char header[] = "RIFF\x10\0\0\0WAVEfmt garbage";
        writeBytes(path / "broken.wav", std::string(header, sizeof header - 1));
        // An MP3 frame starts with eleven set bits in a row, which this repeated byte never has.
        writeBytes(path / "broken.mp3", std::string(4096, '\x5a'));
    }
    ~AssetDir() {
        // The overload with an error code does not throw on a file system error, which a
        // destructor must not let out.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& assetDir() {
    // Built at the first call and destroyed at normal exit. Tests share the folder, so they may
    // add files but should leave these as they are.
    static const AssetDir dir;
    return dir.path;
}

// Turns each callback into one line of text, so a test can compare a whole run of requests, with
// their order and arguments, against a list. The backend calls it through a plain pointer, so it
// has to outlive the backend.
class Recorder : public AudioObserver {
public:
    std::vector<std::string> events;
    void onMusic(const std::string& file, bool loop) override {
        add("music " + file + (loop ? " loop" : " once"));
    }
    void onMusicStop() override { add("music_stop"); }
    void onMusicPause() override { add("music_pause"); }
    void onMusicResume() override { add("music_resume"); }
    // std::to_string writes six decimals, so 0.5 is recorded as "0.500000"; expected lines have to
    // be built the same way.
    void onMusicVolume(float value) override { add("music_volume " + std::to_string(value)); }
    void onEffect(const std::string& file, bool loop, unsigned id) override {
        add("effect " + file + (loop ? " loop " : " once ") + std::to_string(id));
    }
    void onEffectStop(unsigned id) override { add("effect_stop " + std::to_string(id)); }
    void onEffectsStopAll() override { add("effects_stop_all"); }
    void onEffectsPauseAll() override { add("effects_pause_all"); }
    void onEffectsResumeAll() override { add("effects_resume_all"); }
    void onEffectsVolume(float value) override { add("effects_volume " + std::to_string(value)); }

private:
    void add(std::string line) { events.push_back(std::move(line)); }
};

// Collects log lines for as long as it lives. The sink keeps a pointer to this object, so the
// destructor must clear it. Captures should not overlap, because the end of one clears the sink
// for the other as well.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink({}); }
    std::vector<std::string> lines;
};

// SDL picks its driver when the audio subsystem starts, so this has to come before a mixer is
// opened. The last argument replaces a value that is already set, which undoes the factory test's
// choice.
void useDummyAudioDevice() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

std::unique_ptr<SdlMixerAudio> openMixer(AudioObserver* observer,
                                         int channels = SdlMixerAudio::kDefaultChannels) {
    useDummyAudioDevice();
    std::string error;
    auto mixer = SdlMixerAudio::open(assetDir().string(), observer, channels, &error);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is noted here
    // and a null pointer goes back; callers check it before use.
    EXPECT_TRUE(mixer) << error;
    return mixer;
}

// Declared without a general body: a backend added to the type list needs its own specialisation,
// or the tests do not link.
template <class Backend>
std::unique_ptr<Backend> makeBackend(AudioObserver* observer);

template <>
std::unique_ptr<SilentAudio> makeBackend<SilentAudio>(AudioObserver* observer) {
    return std::make_unique<SilentAudio>(assetDir().string(), observer);
}

template <>
std::unique_ptr<SdlMixerAudio> makeBackend<SdlMixerAudio>(AudioObserver* observer) {
    return openMixer(observer);
}

template <class Backend>
class AudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = makeBackend<Backend>(&recorder);
        ASSERT_TRUE(audio);
    }
    // Declared before the backend and therefore destroyed after it, so the pointer the backend was
    // given stays valid through its destructor.
    Recorder recorder;
    std::unique_ptr<Backend> audio;
};

using Backends = ::testing::Types<SilentAudio, SdlMixerAudio>;
// Runs each typed test below once for either backend, which holds the silent one to the same ids,
// states and events as the mixer.
TYPED_TEST_SUITE(AudioBackendTest, Backends);

TYPED_TEST(AudioBackendTest, IdsStartAtOneAndAreNeverReused) {
    // The fixture is a template, so its members are reached through `this`.
    auto& audio = *this->audio;
    EXPECT_EQ(audio.playEffect("long.wav"), 1u);
    EXPECT_EQ(audio.playEffect("loop.wav", true), 2u);
    // Ids count plays, not free places: stopping 1 does not bring it back, and neither does
    // clearing everything and running an update.
    audio.stopEffect(1);
    EXPECT_EQ(audio.playEffect("long.wav"), 3u);
    audio.stopAllEffects();
    audio.update();
    EXPECT_EQ(audio.playEffect("long.wav"), 4u);
}

TYPED_TEST(AudioBackendTest, StopOneLeavesTheOthersPlaying) {
    auto& audio = *this->audio;
    unsigned a = audio.playEffect("long.wav");
    unsigned b = audio.playEffect("loop.wav", true);
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));
}

TYPED_TEST(AudioBackendTest, StaleIdsStopNothing) {
    auto& audio = *this->audio;
    unsigned stopped = audio.playEffect("long.wav");
    audio.stopEffect(stopped);
    unsigned cleared = audio.playEffect("long.wav");
    audio.stopAllEffects();
    unsigned live = audio.playEffect("loop.wav", true);
    this->recorder.events.clear();

    // The live effect has id 3, so the list holds a stopped id, one cleared with the rest, zero,
    // the id not given out yet and one far beyond. None may reach the live effect or be reported
    // to the observer.
    for (unsigned stale : {stopped, cleared, 0u, live + 1, 12345u}) {
        audio.stopEffect(stale);
        EXPECT_TRUE(audio.isEffectPlaying(live)) << "stopping " << stale;
    }
    // The message is put together only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(this->recorder.events.empty()) << this->recorder.events.front();
}

TYPED_TEST(AudioBackendTest, PauseAndResumeAll) {
    auto& audio = *this->audio;
    unsigned a = audio.playEffect("long.wav");
    unsigned b = audio.playEffect("loop.wav", true);
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPaused(a));
    EXPECT_TRUE(audio.isEffectPaused(b));
    // Pausing affects what plays now, not what starts later.
    unsigned c = audio.playEffect("long.wav");
    EXPECT_FALSE(audio.isEffectPaused(c));
    audio.resumeAllEffects();
    for (unsigned id : {a, b, c}) {
        EXPECT_TRUE(audio.isEffectPlaying(id));
        EXPECT_FALSE(audio.isEffectPaused(id));
    }

    audio.playBackgroundMusic("loop.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    // A pause belongs to the track it was made on: the new track has to start playing, not take
    // over the paused state.
    audio.pauseBackgroundMusic();
    audio.playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.isMusicPaused());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TYPED_TEST(AudioBackendTest, VolumesAreClampedAndForwardedClamped) {
    auto& audio = *this->audio;
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; it has to end as 0.
    const struct {
        float asked, kept;
    } cases[] = {{0.2f, 0.2f}, {-0.5f, 0.0f}, {1.5f, 1.0f},
                 {0.0f, 0.0f}, {1.0f, 1.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        this->recorder.events.clear();
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.kept) << c.asked;
        // The observer gets the value that was kept, not the one asked for: 1.5 is reported as
        // "music_volume 1.000000".
        EXPECT_EQ(this->recorder.events,
                  (std::vector<std::string>{"music_volume " + std::to_string(c.kept),
                                            "effects_volume " + std::to_string(c.kept)}));
    }
}

TYPED_TEST(AudioBackendTest, MissingFilesGiveIdZeroAndOneLogLineEach) {
    auto& audio = *this->audio;
    for (const char* name : {"nowhere.mp3", "../long.wav", ""}) {
        LogCapture log;
        this->recorder.events.clear();
        EXPECT_EQ(audio.playEffect(name), 0u) << name;
        EXPECT_EQ(log.lines.size(), 1u) << name;
        // A failed request is still reported, with id 0 in place of a real one.
        EXPECT_EQ(this->recorder.events,
                  std::vector<std::string>{"effect " + std::string(name) + " once 0"});
    }
    // A failed play does not use up an id.
    EXPECT_EQ(audio.playEffect("long.wav"), 1u);

    // A fresh capture, so that a repeated message for the name already tried in the loop would
    // stand out.
    LogCapture log;
    EXPECT_EQ(audio.playEffect("nowhere.mp3"), 0u);
    EXPECT_TRUE(log.lines.empty()) << "a missing file is told once, however often it is asked for";
    audio.playBackgroundMusic("long.wav", true);
    audio.playBackgroundMusic("no-music.mp3", true);
    // The one line belongs to the missing track; the one before it opened without a message.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(audio.isMusicPlaying()) << "asking for a new track ends the old one";
}

TYPED_TEST(AudioBackendTest, ObserverHearsEveryRequestInOrder) {
    auto& audio = *this->audio;
    audio.playBackgroundMusic("long.wav", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.5f);
    audio.stopBackgroundMusic();
    unsigned id = audio.playEffect("loop.wav", true);
    // Ids 1 and 2 go to the loop and this one-shot, which is what the expected lines further down
    // rely on.
    audio.playEffect("long.wav", false);
    audio.stopEffect(id);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.25f);
    audio.stopAllEffects();
    EXPECT_EQ(
        this->recorder.events,
        (std::vector<std::string>{"music long.wav loop", "music_pause", "music_resume",
                                  "music_volume " + std::to_string(0.5f), "music_stop",
                                  "effect loop.wav loop 1", "effect long.wav once 2",
                                  "effect_stop 1", "effects_pause_all", "effects_resume_all",
                                  "effects_volume " + std::to_string(0.25f), "effects_stop_all"}));
}

// ---- What only the mixer backend can show ----

template <class Predicate>
bool waitFor(Predicate done) {
    // Polls every 5 ms and gives up after 5 seconds, so an effect that never ends fails the test
    // instead of hanging it. The steady clock is not moved by changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlMixerAudioTest, VolumesMapOntoTheMixerAndReachPlayingEffects) {
    auto audio = openMixer(nullptr);
    ASSERT_TRUE(audio);
    unsigned playing = audio->playEffect("loop.wav", true);
    audio->setEffectsVolume(0.5f);
    // Asked for channel -1 with volume -1, SDL_mixer changes nothing and returns the average over
    // the channels. Half of its maximum of 128 is 64.
    EXPECT_EQ(Mix_Volume(-1, -1), 64) << "every channel, the playing one included";
    audio->playEffect("long.wav");
    EXPECT_EQ(Mix_Volume(-1, -1), 64) << "a later effect keeps the volume";
    EXPECT_TRUE(audio->isEffectPlaying(playing));
    audio->setEffectsVolume(3.0f);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);

    audio->playBackgroundMusic("loop.wav", true);
    audio->setBackgroundMusicVolume(0.2f);
    // 0.2 of 128 is 25.6, so the volume is rounded to the nearest step and not cut down to 25.
    EXPECT_EQ(Mix_VolumeMusic(-1), 26);
    audio->setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST(SdlMixerAudioTest, BrokenFilesGiveIdZeroAndOneLogLine) {
    Recorder recorder;
    auto audio = openMixer(&recorder);
    ASSERT_TRUE(audio);
    for (const char* name : {"broken.wav", "broken.mp3"}) {
        LogCapture log;
        EXPECT_EQ(audio->playEffect(name), 0u) << name;
        EXPECT_EQ(log.lines.size(), 1u) << name;
    }
    // The loop's captures are gone by now, so this one starts empty and holds the sink alone.
    LogCapture log;
    audio->playBackgroundMusic("broken.mp3", true);
    EXPECT_TRUE(log.lines.empty()) << "already told as an effect";
    EXPECT_FALSE(audio->isMusicPlaying());
    // The two failed effects have used up no id.
    EXPECT_EQ(audio->playEffect("long.wav"), 1u);
    EXPECT_EQ(audio->cachedEffectCount(), 1u) << "failures are not cached as sounds";
}

TEST(SdlMixerAudioTest, MoreEffectsThanChannelsCutTheOldestOneShot) {
    Recorder recorder;
    // Three channels are filled by the loop, `first` and `second`, so the fourth play has to take
    // one away. The loop is older than both but is passed over while a one-shot can be cut.
    auto audio = openMixer(&recorder, 3);
    ASSERT_TRUE(audio);
    unsigned loop = audio->playEffect("loop.wav", true);
    unsigned first = audio->playEffect("long.wav");
    unsigned second = audio->playEffect("long.wav");
    unsigned third = audio->playEffect("long.wav");
    ASSERT_NE(third, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(loop)) << "the oldest, but looping";
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));
    EXPECT_TRUE(audio->isEffectPlaying(third));

    // `first`'s channel now carries `third`: the old id must not reach it.
    recorder.events.clear();
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(third));
    EXPECT_TRUE(recorder.events.empty());

    // Age, not channel order: `newest` takes `third`'s lower channel, `second` is older.
    audio->stopEffect(third);
    unsigned newest = audio->playEffect("long.wav");
    // The channels are full again, and the cut has to fall on `second`, although `newest` sits on
    // a lower channel.
    audio->playEffect("long.wav");
    EXPECT_TRUE(audio->isEffectPlaying(newest));
    EXPECT_FALSE(audio->isEffectPlaying(second));

    audio->stopAllEffects();
    std::vector<unsigned> loops;
    // Four loops on three channels leave no one-shot to cut, so the rule falls back to plain age.
    for (int i = 0; i < 4; ++i) loops.push_back(audio->playEffect("loop.wav", true));
    EXPECT_FALSE(audio->isEffectPlaying(loops[0])) << "all looping: the oldest goes";
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(audio->isEffectPlaying(loops[i]));
    // Sounds are kept by file, not by play: all the plays above used just loop.wav and long.wav.
    EXPECT_EQ(audio->cachedEffectCount(), 2u);
}

TEST(SdlMixerAudioTest, FinishedEffectIdDoesNotStopTheEffectOnItsChannel) {
    Recorder recorder;
    auto audio = openMixer(&recorder, 1);
    ASSERT_TRUE(audio);
    unsigned shortId = audio->playEffect("short.wav");
    // The end has to be noticed without a call to update, which comes only in the second half of
    // this test.
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(shortId); }));
    // With one channel the next effect must take the finished one's channel.
    unsigned longId = audio->playEffect("long.wav");
    recorder.events.clear();
    audio->stopEffect(shortId);
    EXPECT_TRUE(audio->isEffectPlaying(longId));
    EXPECT_TRUE(recorder.events.empty());

    // The same after update() has retired it.
    audio->stopEffect(longId);
    unsigned again = audio->playEffect("short.wav");
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(again); }));
    // Retires the finished effect before its channel is used again, where the first half left that
    // to the next play.
    audio->update();
    unsigned next = audio->playEffect("loop.wav", true);
    audio->stopEffect(again);
    EXPECT_TRUE(audio->isEffectPlaying(next));
}

TEST(SdlMixerAudioTest, Mp3EffectsAndMusicDecode) {
    // The encoder is an outside program, so a machine without it skips the test instead of failing
    // it.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "no lame";
    fs::path wav = assetDir() / "tone.wav";
    writeWav(wav, 500);
    std::string command = "lame --quiet '" + wav.string() + "' '" +
                          (assetDir() / "tone.mp3").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    LogCapture log;
    auto audio = openMixer(nullptr);
    ASSERT_TRUE(audio);
    EXPECT_NE(audio->playEffect("tone.mp3"), 0u);
    EXPECT_NE(audio->playEffect("tone.mp3", true), 0u);
    // A one-shot and a loop of the same file share one decoded sound.
    EXPECT_EQ(audio->cachedEffectCount(), 1u);
    audio->playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(SdlMixerAudioTest, OwnsOnlyTheAudioSubsystemAndOnlyOnce) {
    // SDL counts the users of a subsystem. The test holds events itself, to see that closing the
    // mixer gives up audio and leaves the rest running.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        auto audio = openMixer(nullptr);
        ASSERT_TRUE(audio);
        std::string error;
        // The first mixer is still open, so a second must be refused with a reason in `error`.
        EXPECT_FALSE(SdlMixerAudio::open(assetDir().string(), nullptr, 4, &error));
        EXPECT_FALSE(error.empty());
        // An effect and a track are left playing, so the mixer is closed at the end of this block
        // in the middle of its work.
        audio->playEffect("long.wav");
        audio->playBackgroundMusic("loop.wav", true);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    // The mixer is a temporary that closes again at the end of this statement, before the test
    // gives up its hold on events.
    EXPECT_TRUE(openMixer(nullptr)) << "a closed mixer opens again";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(AudioFactoryTest, FallsBackToSilentWithOneLogLine) {
    Recorder recorder;
    {
        useDummyAudioDevice();
        LogCapture log;
        auto audio = createAudio(assetDir().string(), &recorder);
        EXPECT_TRUE(dynamic_cast<SdlMixerAudio*>(audio.get()));
        EXPECT_TRUE(log.lines.empty());
    }
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    LogCapture log;
    auto audio = createAudio(assetDir().string(), &recorder);
    // Put back before the first check that can leave the test, so that the bad driver name does
    // not reach later ones.
    useDummyAudioDevice();
    ASSERT_TRUE(dynamic_cast<SilentAudio*>(audio.get()));
    // Counted before the missing file below, which is a separate matter from the fallback's own
    // message.
    EXPECT_EQ(log.lines.size(), 1u);
    // The fallback keeps the asset root and the observer.
    EXPECT_EQ(audio->playEffect("nowhere.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("long.wav"), 1u);
    EXPECT_EQ(recorder.events.back(), "effect long.wav once 1");
}

}  // namespace

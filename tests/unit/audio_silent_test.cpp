// What the silent backend adds: its record of requests and its notion of an effect's length.
#include <gtest/gtest.h>

#include "engine/audio/SilentAudio.h"

using namespace engine;
using Kind = AudioRequest::Kind;

namespace {

// Counts what the audio object forwards to its observer, so a test can compare that with the
// object's own record. Each callback adds to calls; an effect stop adds to stops as well, so one
// stop shows in both counters.
class CountingObserver : public AudioObserver {
public:
    int stops = 0;
    int calls = 0;
    void onMusic(const std::string&, bool) override { ++calls; }
    void onMusicPause() override { ++calls; }
    void onMusicResume() override { ++calls; }
    void onMusicVolume(float) override { ++calls; }
    void onEffect(const std::string&, bool, unsigned) override { ++calls; }
    void onEffectStop(unsigned) override {
        ++calls;
        ++stops;
    }
    void onEffectsStopAll() override { ++calls; }
    void onEffectsPauseAll() override { ++calls; }
    void onEffectsResumeAll() override { ++calls; }
    void onEffectsVolume(float) override { ++calls; }
};

TEST(SilentAudioTest, RecordsEveryRequestWithItsFields) {
    CountingObserver observer;
    SilentAudio audio;
    audio.setObserver(&observer);
    audio.playBackgroundMusic("bg.mp3", true);
    // The expected record below holds 1.0 for this 2.0, so the volume must be clamped before it is
    // recorded.
    audio.setBackgroundMusicVolume(2.0f);
    unsigned id = audio.playEffect("tap.mp3");
    audio.stopEffect(id);
    // The second stop names an id that is already stopped. It must appear as EffectStopIgnored
    // with the same id, and the observer must not hear of it.
    audio.stopEffect(id);
    audio.setEffectsVolume(0.5f);
    audio.stopAllEffects();

    // Seven calls give seven entries in call order. Whole entries are compared, so fields that a
    // request does not use must hold their empty values.
    const std::vector<AudioRequest> expected = {
        {Kind::Music, "bg.mp3", true, 0, 0.0f},        {Kind::MusicVolume, "", false, 0, 1.0f},
        {Kind::Effect, "tap.mp3", false, 1, 0.0f},     {Kind::EffectStop, "", false, 1, 0.0f},
        {Kind::EffectStopIgnored, "", false, 1, 0.0f}, {Kind::EffectsVolume, "", false, 0, 0.5f},
        {Kind::EffectsStopAll, "", false, 0, 0.0f},
    };
    EXPECT_EQ(audio.requests(), expected);
    EXPECT_EQ(observer.calls, 6) << "the ignored stop is recorded but not forwarded";
    EXPECT_EQ(observer.stops, 1);

    audio.clearRequests();
    EXPECT_TRUE(audio.requests().empty());
    EXPECT_EQ(audio.playEffect("tap.mp3"), 2u) << "clearing the record keeps the ids going";
}

TEST(SilentAudioTest, WithoutAnAssetRootEveryFilePlays) {
    SilentAudio audio;
    EXPECT_EQ(audio.playEffect("no such file.mp3"), 1u);
    audio.playBackgroundMusic("neither.mp3", false);
    EXPECT_EQ(audio.musicFile(), "neither.mp3");
    EXPECT_FALSE(audio.musicLoops());
}

TEST(SilentAudioTest, OneShotWithALengthFinishesOnlyWhileUnpaused) {
    CountingObserver observer;
    SilentAudio audio({}, &observer);
    // The length belongs to the file name, so both plays of tap.mp3 meet it, while other.mp3 has
    // none.
    audio.setEffectLength("tap.mp3", 0.5f);
    unsigned once = audio.playEffect("tap.mp3");
    unsigned looping = audio.playEffect("tap.mp3", true);
    unsigned endless = audio.playEffect("other.mp3");

    // 0.3 s is short of the 0.5 s length. The paused 10 s must add nothing, and the later 0.3 s
    // brings the total to 0.6 s, past the end.
    audio.advance(0.3f);
    audio.pauseAllEffects();
    audio.advance(10.0f);
    EXPECT_TRUE(audio.isEffectPlaying(once)) << "paused time does not count";
    audio.resumeAllEffects();
    audio.advance(0.3f);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looping)) << "a loop has no end";
    EXPECT_TRUE(audio.isEffectPlaying(endless)) << "no length: plays until stopped";
    EXPECT_EQ(audio.playingEffectCount(), 2u);

    // The effect ended by itself, so its id is no longer live and this stop takes the ignored
    // path.
    audio.stopEffect(once);
    EXPECT_EQ(observer.stops, 0) << "a finished effect is not stopped again";
    EXPECT_EQ(audio.requests().back().kind, Kind::EffectStopIgnored);
}

}  // namespace

namespace {

// A game that plays for hours: no more effects at once than the mixer's channels, the oldest
// one-shot making room first, and no request log unless asked for.
TEST(SilentAudioTest, SixteenChannelsAndNoLogForLongRuns) {
    SilentAudio audio;
    audio.setKeepsRequests(false);
    unsigned loop = audio.playEffect("loop.mp3", true);
    unsigned first = audio.playEffect("a.mp3");
    // The loop and a.mp3 hold two of sixteen channels and fourteen plays of b.mp3 fill the rest.
    // The fifteenth needs room, so a.mp3, the oldest one-shot, is cut.
    for (int i = 0; i < 100; ++i) audio.playEffect("b.mp3");
    EXPECT_EQ(audio.playingEffectCount(), SilentAudio::kChannels);
    EXPECT_TRUE(audio.isEffectPlaying(loop)) << "one-shots are cut before a loop";
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.requests().empty());
}

}  // namespace

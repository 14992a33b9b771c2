/*
 * Checks how a particle plist becomes a ParticleConfig, and that a bad file yields an invalid
 * config and one log line. Tests read fixture files or build the XML in memory, then compare the
 * parsed fields and the lines caught by a LogCapture. For embedded pictures the helpers compress
 * sample bytes, encode them as base64 and wrap them in XML, and the parser has to undo those
 * layers in reverse. Each malformed config also goes through a ParticleEmitter, which must draw
 * nothing.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "particle_test_support.h"

using engine::ParticleConfig;
using particle_test::LogCapture;

namespace {

// Returns a view and copies nothing, so the string has to outlive the span. In parseText the
// string is the caller's argument and lives through the whole parse.
std::span<const uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>";
}

// The name does not open a file. It is what the parser puts into its log line and into the key of
// an embedded texture.
ParticleConfig parseText(const std::string& text, const char* name = "test.plist") {
    return ParticleConfig::parse(bytesOf(text), name);
}

// Makes a gzip or a zlib stream from the same bytes. In zlib, 15 is the largest window size and
// adding 16 to it asks for a gzip header and trailer in place of the zlib ones.
std::vector<uint8_t> compress(const std::vector<uint8_t>& in, bool gzip) {
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream and gives the worst-case size, so a single deflate
    // call with Z_FINISH can complete. Anything but Z_STREAM_END means the output is incomplete.
    std::vector<uint8_t> out(deflateBound(&zs, in.size()) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer from its worst-case size to the bytes really written; left longer, the spare
    // zeros would be encoded as part of the data.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits: "Man" becomes "TWFu". A
// last group of one byte gives two digits and "==", a group of two gives three digits and "=".
// With a lineLength above 0 the text is broken into lines of that many digits.
std::string base64(const std::vector<uint8_t>& in, size_t lineLength = 0) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = in[i] << 16;
        if (i + 1 < in.size()) n |= in[i + 1] << 8;
        if (i + 2 < in.size()) n |= in[i + 2];
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < in.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? digits[n & 63] : '=';
    }
    if (lineLength == 0) return out;
    std::string wrapped;
    // Each line ends with a newline and a tab, like indented XML, so the decoder has to skip white
    // space within the data.
    for (size_t i = 0; i < out.size(); i += lineLength)
        wrapped += out.substr(i, lineLength) + "\n\t";
    return wrapped;
}

// PNG signature and a header-like chunk, then bytes that compress poorly and well.
std::vector<uint8_t> fakePng() {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // A fixed seed keeps the bytes the same from run to run.
    engine::Random rnd(7);
    for (int i = 0; i < 3000; ++i) png.push_back(static_cast<uint8_t>(rnd.next()));
    png.insert(png.end(), 5000, 0x42);
    return png;
}

// Gives both a picture name and picture data. The name is still needed with embedded data, because
// it becomes part of the texture key.
std::string withImage(const std::string& imageText) {
    return plist(
        "<key>textureFileName</key><string>spark.png</string>"
        "<key>textureImageData</key><string>" +
        imageText + "</string>");
}

}  // namespace

TEST(ParticleConfigTest, ReadsAGravityFile) {
    LogCapture log;
    ParticleConfig c = ParticleConfig::load(engine::FileSystem(particle_test::fixtureDir(), "/tmp"),
                                            "fountain_gravity.plist");
    ASSERT_TRUE(c.valid);
    // A good file must load without a word in the log, so a key the parser wrongly rejects would
    // show up here.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Relative);
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_FLOAT_EQ(c.duration, -1);
    // The rate is derived as maxParticles over lifespan: 120 / 1.5 = 80 a second, which keeps the
    // pool about full.
    EXPECT_FLOAT_EQ(c.emissionRate, 120 / 1.5f);  // no emissionRate key
    EXPECT_EQ(c.blendFunc, (engine::BlendFunc{engine::blend::SRC_ALPHA, engine::blend::ONE}));
    // The parsed function stays as the file gives it, while the one for drawing has its source
    // factor SRC_ALPHA replaced by ONE. A function that is already premultiplied comes back
    // unchanged, as the radius test shows.
    EXPECT_EQ(c.drawBlendFunc(), (engine::BlendFunc{engine::blend::ONE, engine::blend::ONE}));
    EXPECT_FLOAT_EQ(c.angle.base, 90);
    EXPECT_FLOAT_EQ(c.angle.variance, 15.5f);
    EXPECT_FLOAT_EQ(c.lifespan.base, 1.5f);
    EXPECT_FLOAT_EQ(c.lifespan.variance, 0.25f);
    EXPECT_EQ(c.startColor, (engine::Color4F{1, 0.6f, 0.8f, 1}));
    EXPECT_EQ(c.startColorVariance, (engine::Color4F{0, 0.2f, 0, 0}));
    EXPECT_EQ(c.finishColor, (engine::Color4F{0.5f, 0.25f, 1, 0}));
    EXPECT_EQ(c.finishColorVariance, (engine::Color4F{0, 0, 0.1f, 0}));
    EXPECT_FLOAT_EQ(c.startSize.base, 24);
    EXPECT_FLOAT_EQ(c.startSize.variance, 6);
    EXPECT_FLOAT_EQ(c.finishSize.base, 4);
    EXPECT_FLOAT_EQ(c.finishSize.variance, 1);
    EXPECT_FLOAT_EQ(c.rotationStart.variance, 45);
    EXPECT_FLOAT_EQ(c.rotationEnd.base, 360);
    EXPECT_EQ(c.gravity, engine::Vec2(0, -300));
    EXPECT_FLOAT_EQ(c.speed.base, 250);
    EXPECT_FLOAT_EQ(c.speed.variance, 40);
    EXPECT_FLOAT_EQ(c.radialAcceleration.base, -20);
    EXPECT_FLOAT_EQ(c.radialAcceleration.variance, 5);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration.base, 15);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration.variance, 2);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_EQ(c.sourcePosition, engine::Vec2(160, 240));
    EXPECT_EQ(c.sourcePositionVariance, engine::Vec2(12, 3));
    EXPECT_EQ(c.textureFileName, "drop.png");
    EXPECT_FALSE(c.hasEmbeddedTexture());
    // With no embedded picture the key is the plain file name.
    EXPECT_EQ(c.textureKey(), "drop.png");
}

TEST(ParticleConfigTest, ReadsARadiusFile) {
    LogCapture log;
    // Takes the other way in, reading the bytes first and handing them to parse, where the gravity
    // test uses load.
    auto bytes = engine::FileSystem::readFile(particle_test::fixtureDir() + "/swirl_radius.plist");
    ASSERT_TRUE(bytes);
    ParticleConfig c = ParticleConfig::parse(*bytes, "swirl_radius.plist");
    ASSERT_TRUE(c.valid);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Grouped);
    EXPECT_EQ(c.maxParticles, 60);
    EXPECT_FLOAT_EQ(c.duration, 0.75f);
    EXPECT_FLOAT_EQ(c.emissionRate, 80);  // the key wins over maxParticles / lifespan
    EXPECT_EQ(c.blendFunc, engine::BlendFunc::premultiplied());
    EXPECT_EQ(c.drawBlendFunc(), engine::BlendFunc::premultiplied());
    EXPECT_FLOAT_EQ(c.maxRadius.base, 90);
    EXPECT_FLOAT_EQ(c.maxRadius.variance, 10);
    EXPECT_FLOAT_EQ(c.minRadius.base, 5);
    EXPECT_FLOAT_EQ(c.minRadius.variance, 2);
    EXPECT_FLOAT_EQ(c.rotatePerSecond.base, -180);
    EXPECT_FLOAT_EQ(c.rotatePerSecond.variance, 30);
    // A negative finish size is kept as read and not clamped to zero.
    EXPECT_FLOAT_EQ(c.finishSize.base, -1);
    EXPECT_EQ(c.textureFileName, "star.png");
    EXPECT_FALSE(c.hasEmbeddedTexture());  // an empty textureImageData means none
}

TEST(ParticleConfigTest, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
    LogCapture log;
    // Mixes usable keys with ones to skip. The dict holds an "angle" whose value is a string,
    // which would make the file invalid if it were taken for the emitter's own key. The speed has
    // spaces around its number, which are allowed.
    ParticleConfig c =
        parseText(plist("<key>maxParticles</key><integer>30</integer>"
                        "<key>particleLifespan</key><real>2</real>"
                        "<key>configName</key><integer>12</integer>"
                        "<key>someArray</key><array><real>1</real><string>x</string></array>"
                        "<key>someDict</key><dict><key>angle</key><string>not here</string></dict>"
                        "<key>someData</key><data>AAAA</data>"
                        "<key>speed</key><real> 12.5 </real>"));
    ASSERT_TRUE(c.valid);
    EXPECT_TRUE(log.lines.empty());
    // 30 particles / 2 s lifespan = 15 a second.
    EXPECT_FLOAT_EQ(c.emissionRate, 15);
    EXPECT_FLOAT_EQ(c.speed.base, 12.5f);
    EXPECT_FLOAT_EQ(c.angle.base,
                    ParticleConfig().angle.base);  // the nested dict's key is not ours
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Free);
    EXPECT_EQ(c.blendFunc, engine::BlendFunc::premultiplied());
    EXPECT_TRUE(c.textureFileName.empty());

    // An empty dict is a valid file made up of defaults, and those defaults must be able to emit.
    // A plist with no dict at all is invalid, as the malformed cases show.
    ParticleConfig empty = parseText(plist(""));
    EXPECT_TRUE(empty.valid);
    EXPECT_GT(empty.maxParticles, 0);
    EXPECT_GT(empty.emissionRate, 0);
}

// Each variance comes without its base value, so it has to be read by itself.
TEST(ParticleConfigTest, SpelledOutAccelerationVarianceKeysAreRead) {
    ParticleConfig c =
        parseText(plist("<key>radialAccelerationVariance</key><real>3</real>"
                        "<key>tangentialAccelerationVariance</key><real>4</real>"));
    ASSERT_TRUE(c.valid);
    EXPECT_FLOAT_EQ(c.radialAcceleration.variance, 3);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration.variance, 4);
}

TEST(ParticleConfigTest, EmbeddedImageDecodesToTheOriginalBytes) {
    const std::vector<uint8_t> png = fakePng();
    // Three encodings of the same bytes: two compressed forms and one plain PNG, which the parser
    // has to accept without inflating. Two are wrapped, at 64 and 76 digits, and one is a single
    // line.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"gzip, wrapped lines", base64(compress(png, true), 64)},
        {"zlib, one line", base64(compress(png, false))},
        {"uncompressed PNG", base64(png, 76)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LogCapture log;
        ParticleConfig c = parseText(withImage(k.text), "fx.plist");
        ASSERT_TRUE(c.valid);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_TRUE(c.hasEmbeddedTexture());
        // Compares every byte, so lost line ends, padding mistakes or a short inflate would show.
        EXPECT_EQ(c.textureImage, png);
        // The key joins the config's name and the picture's name, which keeps this picture apart
        // from a spark.png on disk or one embedded in another config.
        EXPECT_EQ(c.textureKey(), "fx.plist#spark.png");
    }
}

TEST(ParticleConfigTest, MalformedFilesLogOneLineAndAreInvalid) {
    std::vector<uint8_t> gz = compress(fakePng(), true);
    // Half of a good stream: it starts well and runs out before its end mark.
    std::vector<uint8_t> truncated(gz.begin(), gz.begin() + static_cast<long>(gz.size() / 2));
    std::vector<uint8_t> corrupt = gz;
    // Bytes 20 to 59 lie behind the 10-byte gzip header, so the stream still looks like gzip and
    // the damage has to be found while inflating. XOR with a value other than zero changes each of
    // them.
    for (size_t i = 20; i < 60; ++i) corrupt[i] ^= 0x5a;
    // The cases go from broken XML and wrong dict structure through wrong value types, numbers out
    // of range and unknown enum values to picture data that cannot be decoded.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"not XML", "\x89PNG\r\n\x1a\n binary"},
        {"unclosed element", "<plist><dict><key>angle</key><real>1</real></plist>"},
        {"no dict", "<plist version=\"1.0\"><array><real>1</real></array></plist>"},
        {"empty plist", "<plist version=\"1.0\"></plist>"},
        {"key without value", plist("<key>angle</key><real>1</real><key>speed</key>")},
        {"two keys in a row", plist("<key>angle</key><key>speed</key><real>1</real>")},
        {"value without key", plist("<real>1</real>")},
        {"number as string", plist("<key>maxParticles</key><string>many</string>")},
        {"number as bool", plist("<key>speed</key><true/>")},
        {"junk after number", plist("<key>speed</key><real>1.5abc</real>")},
        {"empty number", plist("<key>angle</key><real></real>")},
        {"infinite number", plist("<key>angle</key><real>inf</real>")},
        {"negative pool", plist("<key>maxParticles</key><real>-5</real>")},
        {"huge pool", plist("<key>maxParticles</key><real>1e12</real>")},
        {"negative rate", plist("<key>emissionRate</key><real>-1</real>")},
        {"unknown emitter type", plist("<key>emitterType</key><integer>2</integer>")},
        {"fractional position type", plist("<key>positionType</key><real>1.5</real>")},
        {"unknown blend factor", plist("<key>blendFuncSource</key><integer>12345</integer>")},
        {"negative blend factor", plist("<key>blendFuncDestination</key><integer>-1</integer>")},
        {"file name not a string", plist("<key>textureFileName</key><integer>3</integer>")},
        {"image data not a string", plist("<key>textureImageData</key><data>AAAA</data>")},
        {"bad base64", withImage("H4sI@@@@")},
        {"base64 with a lone digit", withImage("QUJD"
                                               "R")},
        {"data after padding", withImage("QQ==QUJD")},
        {"not compressed",
         withImage(base64({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}))},
        {"truncated gzip", withImage(base64(truncated))},
        {"corrupt gzip", withImage(base64(corrupt))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LogCapture log;
        ParticleConfig c = parseText(k.text, "broken.plist");
        EXPECT_FALSE(c.valid);
        // Exactly one line: a fault must not set off further messages. ASSERT stops here on an
        // empty log, so the index below is in range.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("broken.plist"), std::string::npos) << log.lines[0];
        // Picture bytes decoded before the fault was found must not be left in the config.
        EXPECT_TRUE(c.textureImage.empty());

        engine::Random rnd(1);
        // The config is moved into the emitter, so c is not to be read after this point.
        engine::ParticleEmitter emitter(std::move(c), rnd);
        // Half a second is enough for a config that emits to produce particles, so empty quads
        // show that the invalid one emits nothing.
        emitter.update(0.5f, {}, {});
        std::vector<engine::Quad> quads;
        emitter.fillQuads(quads, {}, {}, {8, 8});
        EXPECT_TRUE(quads.empty());
        EXPECT_FALSE(emitter.isFinished());  // the node stays; it just draws nothing
    }
}

// Here the failure comes before parsing, since there are no bytes, yet the result is the same as
// for a malformed file: an invalid config and one line naming the file.
TEST(ParticleConfigTest, UnreadableFileLogsOneLine) {
    LogCapture log;
    ParticleConfig c = ParticleConfig::load(engine::FileSystem(particle_test::fixtureDir(), "/tmp"),
                                            "missing.plist");
    EXPECT_FALSE(c.valid);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing.plist"), std::string::npos);
}

/*
 * Builds a ParticleConfig from a particle plist. load() fetches the asset's bytes and hands them
 * to parse(), which turns them into a PlistDict, lets readSettings() copy the settings out through
 * a Reader, and finally decodes an embedded image if there is one. The stages share one error
 * string: a stage runs only while it is empty, and whatever ends up in it turns the result into a
 * fresh invalid config that carries just the source name. A missing key is no error and leaves a
 * default in place.
 */
#include "engine/particles/ParticleConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/particles/PlistDict.h"
#include "engine/particles/TextureImageData.h"

namespace engine {

namespace {

// Larger pools than this come only from broken or hostile files.
constexpr float kMaxParticlesLimit = 100000;

// The whole of `text` as a number, or false.
bool parseFloat(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars)
    // Both conditions are needed: from_chars stops quietly at the first character it cannot use,
    // so "12px" gives 12 with no error code, and only the end pointer shows that "px" was left
    // over.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
#else
    // A C library without the floating-point from_chars (the browser build's): strtof, minus
    // what it takes beyond plain decimal numbers.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
        text.find_first_of("xX") != std::string_view::npos)
        return false;
    // strtof reads up to a terminating zero, which a string_view does not promise, hence the copy.
    std::string copy(text);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
#endif
}

// Typed access to the dict that remembers the first problem, so a file yields one log line.
class Reader {
public:
    // Only a reference is kept, so the dict must outlive the reader.
    explicit Reader(const PlistDict& dict) : dict_(dict) {}
    const std::string& error() const { return error_; }
    bool has(std::string_view key) const { return dict_.find(key) != nullptr; }

    // An absent key gives the fallback silently, while a key of the wrong type or with unreadable
    // text gives the fallback and also records the problem, which makes parse() reject the file.
    float number(std::string_view key, float fallback) {
        const PlistDict::Value* v = dict_.find(key);
        if (!v) return fallback;
        if (v->type != PlistDict::Type::Real && v->type != PlistDict::Type::Integer) {
            fail(key, "is not a number");
            return fallback;
        }
        std::string_view text = trim(v->text);
        float out = 0;
        // The text "inf" or "nan" passes as a number in parseFloat, and strtof turns an overflow
        // such as 1e50 into infinity, so finiteness is tested separately.
        if (!parseFloat(text, out) || !std::isfinite(out)) {
            fail(key, "is not a finite number");
            return fallback;
        }
        return out;
    }

    // `varianceKey` overrides the usual key + "Variance" name.
    void varied(std::string_view key, Varied& out, std::string_view varianceKey = {}) {
        // The fallbacks are the values already in `out`, so a second call with another variance
        // name keeps what the first one read.
        out.base = number(key, out.base);
        std::string name =
            varianceKey.empty() ? std::string(key) + "Variance" : std::string(varianceKey);
        out.variance = number(name, out.variance);
    }

    void color(std::string_view prefix, Color4F& out) {
        std::string p(prefix);
        // All four numbers are read before the assignment, so the old channels still serve as
        // fallbacks. The prefix "startColor" looks up "startColorRed", "startColorGreen" and so
        // on.
        out = {number(p + "Red", out.r), number(p + "Green", out.g), number(p + "Blue", out.b),
               number(p + "Alpha", out.a)};
    }

    bool flag(std::string_view key, bool fallback) {
        const PlistDict::Value* v = dict_.find(key);
        if (!v) return fallback;
        if (v->type == PlistDict::Type::Bool) return v->flag;
        // Besides <true/> and <false/>, a number is accepted, with anything but 0 meaning true.
        return number(key, fallback ? 1.f : 0.f) != 0;
    }

    std::string string(std::string_view key) {
        const PlistDict::Value* v = dict_.find(key);
        if (!v) return {};
        // The text is returned even after a type failure; callers have to look at error() before
        // using it.
        if (v->type != PlistDict::Type::String) fail(key, "is not a string");
        return v->text;
    }

    // A number that must be one of a few whole values.
    int choice(std::string_view key, int fallback, int count) {
        float f = number(key, static_cast<float>(fallback));
        // With a count of 3 this lets through 0, 1 and 2; 3 fails the range test and 1.5 differs
        // from its floor.
        if (f < 0 || f >= static_cast<float>(count) || f != std::floor(f)) {
            fail(key, "is out of range");
            return fallback;
        }
        return static_cast<int>(f);
    }

    uint32_t blendFactor(std::string_view key, uint32_t fallback) {
        float f = number(key, static_cast<float>(fallback));
        // The range is tested before the cast because converting a negative or too large float to
        // an unsigned integer is undefined. A value that fails becomes 0xffffffff, which the
        // factor test below refuses.
        bool whole = f >= 0 && f <= 0xffff && f == std::floor(f);
        auto u = whole ? static_cast<uint32_t>(f) : 0xffffffffu;
        if (u != blend::ZERO && u != blend::ONE &&
            (u < blend::SRC_COLOR || u > blend::ONE_MINUS_DST_COLOR)) {
            fail(key, "is not a blend factor");
            return fallback;
        }
        return u;
    }

    void fail(std::string_view key, const char* what) {
        // Later problems are dropped, so the message names the first one met in reading order.
        if (error_.empty()) error_ = std::string(key) + " " + what;
    }

private:
    static std::string_view trim(std::string_view s) {
        // The cast to unsigned char matters: isspace is undefined for a negative char, which a
        // non-ASCII byte can be.
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return s;
    }

    const PlistDict& dict_;
    std::string error_;
};

void readSettings(Reader& r, ParticleConfig& c) {
    float maxParticles = r.number("maxParticles", static_cast<float>(c.maxParticles));
    // The limit is checked while the value is still a float, so the cast cannot overflow. A
    // fraction is cut off: 12.7 gives 12.
    if (maxParticles >= 0 && maxParticles <= kMaxParticlesLimit) {
        c.maxParticles = static_cast<int>(maxParticles);
    } else {
        r.fail("maxParticles", "is out of range");
    }
    c.duration = r.number("duration", c.duration);
    // Any negative duration means endless and is stored as -1.
    if (c.duration < 0) c.duration = -1;
    // The counts passed to choice() match the number of enumerators, which keeps these casts
    // valid; a new mode or position type needs its count raised too.
    c.mode = static_cast<ParticleConfig::Mode>(r.choice("emitterType", 0, 2));
    c.positionType = static_cast<ParticleConfig::PositionType>(r.choice("positionType", 0, 3));
    c.blendFunc.src = r.blendFactor("blendFuncSource", c.blendFunc.src);
    c.blendFunc.dst = r.blendFactor("blendFuncDestination", c.blendFunc.dst);

    r.varied("particleLifespan", c.lifespan);
    r.varied("angle", c.angle);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    r.color("finishColor", c.finishColor);
    r.color("finishColorVariance", c.finishColorVariance);
    r.varied("startParticleSize", c.startSize);
    r.varied("finishParticleSize", c.finishSize);
    r.varied("rotationStart", c.rotationStart);
    r.varied("rotationEnd", c.rotationEnd);
    c.sourcePosition = {r.number("sourcePositionx", 0), r.number("sourcePositiony", 0)};
    c.sourcePositionVariance = {r.number("sourcePositionVariancex", 0),
                                r.number("sourcePositionVariancey", 0)};

    c.gravity = {r.number("gravityx", 0), r.number("gravityy", 0)};
    r.varied("speed", c.speed);
    // The designer writes the acceleration variances under shortened names; some tools spell
    // them out, so both are read.
    r.varied("radialAcceleration", c.radialAcceleration);
    // The base is simply read again. The variance falls back to the one from the call above, so
    // the shortened name wins if a file has both.
    r.varied("radialAcceleration", c.radialAcceleration, "radialAccelVariance");
    r.varied("tangentialAcceleration", c.tangentialAcceleration);
    r.varied("tangentialAcceleration", c.tangentialAcceleration, "tangentialAccelVariance");
    c.rotationIsDir = r.flag("rotationIsDir", false);
    r.varied("maxRadius", c.maxRadius);
    r.varied("minRadius", c.minRadius);
    r.varied("rotatePerSecond", c.rotatePerSecond);

    if (r.has("emissionRate")) {
        c.emissionRate = r.number("emissionRate", 0);
        if (c.emissionRate < 0) r.fail("emissionRate", "is negative");
    } else {
        // Needs maxParticles and lifespan to be read already. This rate keeps the pool just full:
        // 100 particles living 2 seconds give 50 per second. A lifespan of zero or less gives a
        // rate of 0 instead of a division by zero.
        c.emissionRate =
            c.lifespan.base > 0 ? static_cast<float>(c.maxParticles) / c.lifespan.base : 0;
    }
    c.textureFileName = r.string("textureFileName");
}

}  // namespace

ParticleConfig ParticleConfig::parse(std::span<const uint8_t> bytes, std::string_view sourceName,
                                     const FileSystem* reporter) {
    ParticleConfig config;
    config.sourceName = sourceName;
    std::string error;
    PlistDict dict;
    if (dict.parse(bytes, error)) {
        Reader reader(dict);
        readSettings(reader, config);
        error = reader.error();
        // The image text is fetched only once the settings were read without a problem, and the
        // next line picks up a wrong type for this key. Empty text leaves textureImage empty, so
        // the texture comes from textureFileName.
        std::string imageText = error.empty() ? reader.string("textureImageData") : std::string();
        if (error.empty()) error = reader.error();
        if (error.empty() && !imageText.empty())
            decodeTextureImageData(imageText, config.textureImage, error);
    }
    if (!error.empty()) {
        if (!reporter || reporter->firstProblemWith(config.sourceName))
            warn("particles: %s: %s", config.sourceName.c_str(), error.c_str());
        // A new object is returned so that no half-read settings leave this function.
        ParticleConfig invalid;
        invalid.sourceName = config.sourceName;
        return invalid;
    }
    config.valid = true;
    return config;
}

ParticleConfig ParticleConfig::load(const FileSystem& files, const std::string& name) {
    auto bytes = files.readAsset(name);
    if (!bytes) {
        if (files.firstProblemWith(name)) warn("particles: %s: cannot read the file", name.c_str());
        ParticleConfig invalid;
        invalid.sourceName = name;
        return invalid;
    }
    // Passing the file system on as reporter lets a file with broken contents be logged once, like
    // an unreadable one.
    return parse(*bytes, name, &files);
}

BlendFunc ParticleConfig::drawBlendFunc() const {
    BlendFunc b = blendFunc;
    // The quads' colours are already multiplied by alpha, so SRC_ALPHA would apply it twice: at
    // alpha 0.5, full red would add 0.25 instead of 0.5. The destination factor stays as the file
    // gave it.
    if (b.src == blend::SRC_ALPHA) b.src = blend::ONE;
    return b;
}

std::string ParticleConfig::textureKey() const {
    // An image "dot.png" embedded in "fire.plist" gets the key "fire.plist#dot.png".
    return hasEmbeddedTexture() ? sourceName + "#" + textureFileName : textureFileName;
}

}  // namespace engine

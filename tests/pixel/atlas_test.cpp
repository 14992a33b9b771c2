// The built atlases: every frame the index lists is still asked for by its own file name and
// shows exactly its loose picture's pixels; a page goes with its last frame.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "tests/harness/GameHarness.h"
#include "tests/pixel/PixelTest.h"

namespace pixeltest {
namespace {

namespace fs = std::filesystem;

// Runs the texture cache against the real asset folder and its index, atlases.txt. frames()
// supplies the names, addImage() turns a name into a texture that points into a page, and texels()
// from the base fixture draws it back for comparison. The last test swaps the asset root for a
// temporary folder with a damaged page, to reach the path where pictures load from their own
// files.
class AtlasTest : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        files_.setAssetRoot(SALON_ASSET_DIR);
    }
    std::vector<std::string> frames() const {
        std::vector<std::string> names;
        std::ifstream in(fs::path(SALON_ASSET_DIR) / "atlases.txt");
        // Only the first tab-separated column is kept, so "one.png\tatlas-x-0.png\t40" gives
        // "one.png". A missing index gives an empty list, which the tests turn into a failure by
        // checking the size first.
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') names.push_back(line.substr(0, line.find('\t')));
        return names;
    }
};

TEST_F(AtlasTest, EveryFrameKeepsItsNameSizeAndPixels) {
    std::vector<std::string> names = frames();
    ASSERT_GT(names.size(), 100u) << "no atlas index in " << SALON_ASSET_DIR;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A particle file's own picture is listed as "file.plist#picture.png".
        std::optional<std::vector<uint8_t>> bytes;
        // For "file.plist#picture.png" the hash is at 10, so the first ten characters name the
        // particle file and the picture is taken from inside it.
        if (size_t hash = name.find('#'); hash != std::string::npos)
            bytes = ParticleConfig::load(files_, name.substr(0, hash)).textureImage;
        else
            bytes = files_.readAsset(name);
        ASSERT_TRUE(bytes && !bytes->empty()) << "the loose picture stays";
        auto loose = Image::decodePng(bytes->data(), bytes->size());
        ASSERT_TRUE(loose);
        Texture2D* t = cache_->addImage(name);
        ASSERT_NE(t, nullptr);
        // Without a page the texture would come from the loose file, and the comparison below
        // would prove nothing about the atlas.
        ASSERT_NE(t->page(), nullptr);
        EXPECT_EQ(t->file(), name);
        EXPECT_EQ(t->glName(), t->page()->glName());
        // This must stop the test on a mismatch: std::equal below gets no end for the loose data.
        ASSERT_EQ(t->contentSize(), Size(float(loose->width()), float(loose->height())));
        Image shown = texels(t);
        EXPECT_TRUE(std::equal(shown.data(), shown.data() + shown.byteSize(), loose->data()));
    }
    cache_->removeUnusedTextures();
    EXPECT_EQ(cache_->size(), 0u) << "pages go with their frames";
}

TEST_F(AtlasTest, FramesOfOnePageShareItAndItsMemoryCountsOnce) {
    std::vector<std::string> names = frames();
    ASSERT_GE(names.size(), 2u);
    std::string page = cache_->atlasPageOf(names[0]);
    std::vector<Texture2D*> held;
    // Only frames of this one page are loaded, so the byte count below has a single page to
    // account for.
    for (const std::string& name : names)
        if (cache_->atlasPageOf(name) == page) held.push_back(cache_->addImage(name));
    ASSERT_GE(held.size(), 2u);
    for (Texture2D* t : held) EXPECT_EQ(t->page(), held[0]->page());
    const Texture2D* p = held[0]->page();
    EXPECT_EQ(cache_->bytes(), size_t(p->pixelsWide()) * size_t(p->pixelsHigh()) * 4);

    // After a lost context the frames draw from the page's new GL texture.
    loseContext();
    // Checked first because two zero names would also be equal.
    EXPECT_NE(held[0]->glName(), 0u);
    EXPECT_EQ(held[0]->glName(), p->glName());

    // Asked for loose, a picture is its own texture again.
    cache_->removeAll();
    // The cache was emptied before this switch, so the next request cannot be answered with the
    // frame already loaded.
    cache_->setAtlasesEnabled(false);
    Texture2D* loose = cache_->addImage(names[0]);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->page(), nullptr);
}

TEST_F(AtlasTest, ABrokenPageLeavesItsPicturesToTheirOwnFilesAndIsSaidOnce) {
    testing_support::TempDir dir;
    files_.setAssetRoot(dir.path());
    Image(10, 8).savePng(dir.path() + "/one.png");
    Image(6, 4).savePng(dir.path() + "/two.png");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the cache reads them.
    std::ofstream(dir.path() + "/atlas-x-0.png") << "not a picture";
    std::ofstream(dir.path() + "/atlases.txt") << "one.png\tatlas-x-0.png\t40\t20\t1\t1\t10\t8\n"
                                               << "two.png\tatlas-x-0.png\t40\t20\t13\t1\t6\t4\n";
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    Texture2D* one = cache_->addImage("one.png");
    Texture2D* two = cache_->addImage("two.png");
    // The sink refers to the local lines, so it is removed before an assertion can leave the test.
    setLogSink({});
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->page(), nullptr);
    EXPECT_NE(one->glName(), 0u);
    EXPECT_EQ(two->contentSize(), Size(6, 4));
    // Both pictures name the same bad page, yet only one line may be logged.
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace pixeltest

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/unit/png_test_support.h"

namespace pngtest {
namespace {

using namespace engine;

// Graphics off, as in logic tests: no GL context exists in this binary.
class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() : dir_("texture_cache"), files_(dir_.path.string(), dir_.path.string()) {
        Image(12, 7).savePng(dir_.file("a.png"));
        Image(3, 5).savePng(dir_.file("b.png"));
        std::filesystem::copy_file(pngData() / "testpngs" / "crashers" / "bad_iCCP.png",
                                   dir_.file("bad_header.png"));
        std::filesystem::copy_file(pngData() / "testpngs" / "crashers" / "badcrc.png",
                                   dir_.file("bad_body.png"));
    }

    TempDir dir_;
    FileSystem files_;
    TextureCache cache_{files_};
};

TEST_F(TextureCacheTest, LoadsSizesFromHeadersOnceAndKeepsThem) {
    EXPECT_FALSE(cache_.graphicsEnabled());
    Texture2D* a = cache_.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->file(), "a.png");
    EXPECT_EQ(a->contentSize(), Size(12, 7));
    EXPECT_EQ(a->glName(), 0u);
    EXPECT_FALSE(a->flippedY());
    EXPECT_EQ(cache_.addImage("a.png"), a);
    EXPECT_EQ(cache_.find("a.png"), a);
    EXPECT_EQ(cache_.find("b.png"), nullptr) << "find never loads";
    EXPECT_EQ(cache_.size(), 1u);
}

TEST_F(TextureCacheTest, MissingOrUnreadableFilesGiveNullAndOneLineEach) {
    for (const char* name : {"missing.png", "bad_header.png", "../a.png", ""}) {
        SCOPED_TRACE(name);
        LogLines log;
        EXPECT_EQ(cache_.addImage(name), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_EQ(cache_.size(), 0u);
    // Without graphics only the header is read: damage further on shows once graphics are on.
    EXPECT_NE(cache_.addImage("bad_body.png"), nullptr);
}

TEST_F(TextureCacheTest, EmbeddedPicturesAreKeyedAndSized) {
    Texture2D* t = cache_.addImage("particle:star", Image(4, 6));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->contentSize(), Size(4, 6));
    EXPECT_EQ(cache_.addImage("particle:star", Image(9, 9)), t) << "the first picture stays";
    LogLines log;
    EXPECT_EQ(cache_.addImage("particle:empty", Image()), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(TextureCacheTest, RemovesOnlyTexturesNobodyElseHolds) {
    size_t live = Ref::liveObjects();
    Texture2D* a = cache_.addImage("a.png");
    Texture2D* b = cache_.addImage("b.png");
    cache_.addImage("embedded", Image(1, 1));
    EXPECT_EQ(Ref::liveObjects(), live + 3);
    b->retain();  // a sprite of the next scene
    cache_.removeUnusedTextures();
    EXPECT_EQ(Ref::liveObjects(), live + 1);
    EXPECT_EQ(cache_.find("b.png"), b);
    EXPECT_EQ(cache_.find("a.png"), nullptr);
    EXPECT_NE(cache_.addImage("a.png"), nullptr) << "loads again when asked";
    (void)a;

    cache_.removeAll();
    EXPECT_EQ(Ref::liveObjects(), live + 1) << "the held texture outlives the cache's entry";
    EXPECT_EQ(b->contentSize(), Size(3, 5));
    b->release();
    EXPECT_EQ(Ref::liveObjects(), live);
}

// An index of frames on a page: the frames keep their names and sizes without graphics, a
// name the index lacks is a file of its own, and a line that is no frame is said once.
TEST_F(TextureCacheTest, AtlasFramesKeepTheirNamesAndSizes) {
    Image(40, 20).savePng(dir_.file("atlas-x-0.png"));
    {
        std::ofstream index(dir_.file("atlases.txt"));
        index << "# frame\tpage\tpage width\tpage height\tx\ty\twidth\theight\n"
              << "one.png\tatlas-x-0.png\t40\t20\t1\t1\t10\t8\n"
              << "two words.png\tatlas-x-0.png\t40\t20\t13\t1\t20\t18\n"
              << "a.png\tatlas-x-0.png\t40\t20\t30\t1\t20\t5\n"  // beyond the page
              << "broken.png\tatlas-x-0.png\n";
    }
    LogLines log;
    Texture2D* one = cache_.addImage("one.png");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->file(), "one.png");
    EXPECT_EQ(one->contentSize(), Size(10, 8));
    Texture2D* two = cache_.addImage("two words.png");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->contentSize(), Size(20, 18));
    EXPECT_EQ(cache_.atlasPageOf("two words.png"), "atlas-x-0.png");
    EXPECT_EQ(log.lines.size(), 2u) << "the two lines that are no frame";

    // Not in the index, or a bad line: the loose file, or one line when there is none.
    Texture2D* a = cache_.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->contentSize(), Size(12, 7));
    EXPECT_EQ(cache_.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache_.addImage("missing.png"), nullptr);
    EXPECT_EQ(log.lines.size(), 4u);
}

// A chosen variant answers for the pictures "variants.txt" lists with it, with the file it
// names, known by that name (or, where that file cannot be read, said once, with its own);
// every other picture, and every picture without a variant, is its own file. A broken line
// is said once and left out.
TEST_F(TextureCacheTest, AChosenVariantAnswersOnlyForTheListedPictures) {
    Image(6, 6).savePng(dir_.file("a~girl3.png"));
    {
        std::ofstream list(dir_.file("variants.txt"));
        list << "# picture\tits variants\n"
             << "a.png\tgirl1\tgirl3\n"
             << "b.png\n"          // no variant
             << "c.txt\tgirl3\n";  // no picture
    }
    LogLines log;
    cache_.setVariant("girl3");
    Texture2D* a = cache_.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->file(), "a~girl3.png");
    EXPECT_EQ(a->contentSize(), Size(6, 6));
    EXPECT_EQ(cache_.answering("b.png"), "b.png");
    EXPECT_EQ(cache_.answering("c.txt"), "c.txt");
    EXPECT_EQ(log.lines.size(), 1u) << "one line for the broken lines";
    cache_.setVariant("girl2");
    EXPECT_EQ(cache_.answering("a.png"), "a.png") << "a variant it has not";
    cache_.setVariant("");
    EXPECT_EQ(cache_.addImage("a.png")->contentSize(), Size(12, 7));
    cache_.setVariant("girl1");
    Texture2D* own = cache_.addImage("a.png");
    ASSERT_NE(own, nullptr) << "listed, its file missing: said, and the picture's own serves";
    EXPECT_EQ(own->file(), "a.png");
    EXPECT_EQ(log.lines.size(), 2u);
}

// The set at twice the pixels: what its "sizes.txt" lists comes from "2x/" with the same
// design size (loose or framed); anything else, or a listed file that cannot be read (said
// once), is the first set's picture.
TEST_F(TextureCacheTest, TheLargerSetKeepsDesignSizesAndFallsBackToTheFirst) {
    std::filesystem::create_directory(dir_.path / "2x");
    Image(24, 14).savePng(dir_.file("2x/a.png"));
    Image(80, 40).savePng(dir_.file("2x/atlas-x-0.png"));
    Image(6, 4).savePng(dir_.file("c.png"));
    std::ofstream(dir_.file("2x/sizes.txt")) << "a.png\t24 14\none.png\t20 16\nb.png\t6 10\n";
    std::ofstream(dir_.file("2x/atlases.txt")) << "one.png\tatlas-x-0.png\t80\t40\t2\t2\t20\t16\n";
    cache_.setAssetScale(2);
    LogLines log;
    struct Case {
        const char* name;
        Size size;
        int pixelsWide;
        const char* page;
    } cases[] = {
        {"a.png", {12, 7}, 24, ""},
        {"one.png", {10, 8}, 20, "2x/atlas-x-0.png"},
        {"b.png", {3, 5}, 3, ""},  // listed, but no file in 2x/: the first set's
        {"c.png", {6, 4}, 6, ""},  // not in the set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* t = cache_.addImage(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->file(), c.name);
        EXPECT_EQ(t->contentSize(), c.size);
        EXPECT_EQ(t->pixelsWide(), c.pixelsWide);
        EXPECT_EQ(cache_.atlasPageOf(c.name), c.page);
    }
    EXPECT_EQ(log.lines.size(), 1u) << "2x/b.png, once";
}

}  // namespace
}  // namespace pngtest

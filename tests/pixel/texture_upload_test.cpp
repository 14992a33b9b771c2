/*
 * Checks that a PNG put through the texture cache comes out of the GPU with the very bytes the
 * decoder gives. One test decodes each file directly, loads it again through the cache, draws that
 * texture into a target of its own size and compares the two. The other asks for files that must
 * be refused and collects the log meanwhile.
 */
#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "tests/pixel/PixelTest.h"

#ifndef SALON_TEST_DATA_DIR
#error "SALON_TEST_DATA_DIR must name the shared test-data folder"
#endif

namespace pixeltest {
namespace {

namespace fs = std::filesystem;

const fs::path kPng = fs::path(SALON_TEST_DATA_DIR) / "png";

class TextureUploadTest : public PixelTest {
protected:
    // Draws the texture one texel per pixel into a target that copies it exactly.
    Image drawn(Texture2D* t) {
        RenderTarget target(renderer_.get(), t->contentSize());
        renderer_->pushTarget(target);
        // ONE and ZERO replace the target's pixels outright, so translucent texels arrive with
        // their colour and alpha unblended.
        draw(t, rectQuad(0, 0, t->contentSize().width, t->contentSize().height),
             {blend::ONE, blend::ZERO});
        renderer_->popTarget();
        return target.readPixels();
    }
};

TEST_F(TextureUploadTest, EveryTestImageShowsItsDecodedPicture) {
    files_.setAssetRoot(kPng.string());
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kPng)) {
        fs::path rel = fs::relative(entry.path(), kPng);
        // Files directly in a folder named "crashers" are not expected to decode, so they are left
        // out here.
        bool refused = rel.parent_path().filename() == "crashers";
        if (entry.path().extension() != ".png" || refused) continue;
        SCOPED_TRACE(rel.string());
        auto bytes = FileSystem::readFile(entry.path().string());
        auto decoded = Image::decodePng(bytes->data(), bytes->size());
        ASSERT_TRUE(decoded);
        Texture2D* t = cache_->addImage(rel.string());
        ASSERT_TRUE(t && t->glName() != 0);
        EXPECT_EQ(t->pixelsWide(), decoded->width());
        Image shown = drawn(t);
        EXPECT_TRUE(std::equal(shown.data(), shown.data() + shown.byteSize(), decoded->data()));
        ++checked;
    }
    // Without a minimum, a folder holding hardly any pictures would pass unnoticed.
    EXPECT_GE(checked, 60);
}

TEST_F(TextureUploadTest, ABrokenFileGivesNoTextureAndOneLine) {
    files_.setAssetRoot((kPng / "testpngs" / "crashers").string());
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(cache_->addImage("badcrc.png"), nullptr);
    EXPECT_EQ(cache_->addImage("missing.png"), nullptr);
    // The sink writes to the local `lines`, so it is taken out before that goes away.
    setLogSink({});
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(cache_->size(), 0u);
}

}  // namespace
}  // namespace pixeltest

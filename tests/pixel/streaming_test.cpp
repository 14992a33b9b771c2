// Pictures decoded on worker threads and uploaded in bands end up exactly as a picture loaded
// at once; what goes wrong on the way (a broken file, a texture dropped or a context lost
// half way) leaves nothing hanging.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/base/Log.h"
#include "tests/harness/GameHarness.h"
#include "tests/pixel/PixelTest.h"

namespace pixeltest {
namespace {

namespace fs = std::filesystem;

// On the upload thread (a context sharing the test's), or in bands on the test's thread.
class StreamingTest : public PixelTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        files_.setAssetRoot(SALON_ASSET_DIR);
        cache_->setStreaming(true);
        cache_->setUploadThread(GetParam());
    }
    bool bands() const { return !GetParam(); }
    Image fromFile(const std::string& name) {
        auto bytes = files_.readAsset(name);
        if (!bytes) return {};
        return Image::decodePng(bytes->data(), bytes->size()).value_or(Image());
    }
    ::testing::AssertionResult showsItsFile(Texture2D* t) {
        Image expected = fromFile(t->file());
        Image shown = texels(t);
        if (shown.width() != expected.width() || shown.height() != expected.height())
            return ::testing::AssertionFailure() << "size differs";
        if (!std::equal(shown.data(), shown.data() + shown.byteSize(), expected.data()))
            return ::testing::AssertionFailure() << "pixels differ";
        return ::testing::AssertionSuccess();
    }
    // Takes what is ready until all is up, as frames would; the number of calls it took.
    int uploadBandByBand() {
        int calls = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (cache_->loading() && std::chrono::steady_clock::now() < end) {
            cache_->uploadSome(0);
            ++calls;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return calls;
    }
};

TEST_P(StreamingTest, APageInBandsAndSmallPicturesShowTheirFilesExactly) {
    const std::vector<std::string> names = {"atlas-spa-0.png", "atlas-ui-0.png", "Brush_1.png",
                                            "DressUp_Char_Shous1.png"};
    std::vector<Texture2D*> held;
    for (const std::string& name : names) {
        Texture2D* t = cache_->addImage(name);
        ASSERT_NE(t, nullptr) << name;
        Image file = fromFile(name);
        EXPECT_EQ(t->pixelsWide(), file.width()) << "the size is known at once";
        EXPECT_EQ(t->pixelsHigh(), file.height());
        EXPECT_EQ(t->glName(), 0u) << "nothing is on the GPU before an upload";
        held.push_back(t);
    }
    EXPECT_TRUE(cache_->loading());
    int calls = uploadBandByBand();
    if (bands()) {
        EXPECT_GT(calls, 10) << "a page of several megabytes goes in bands";
    }
    for (Texture2D* t : held) {
        ASSERT_NE(t->glName(), 0u) << t->file();
        EXPECT_TRUE(showsItsFile(t)) << t->file();
    }
}

TEST_P(StreamingTest, AFrameOfAStreamedPageShowsOnceThePageIsUp) {
    Texture2D* frame = cache_->addImage("HairCut1.png");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->page(), nullptr) << "the hair is packed into a page";
    EXPECT_EQ(frame->glName(), 0u);
    cache_->finishLoading();
    EXPECT_FALSE(cache_->loading());
    EXPECT_NE(frame->glName(), 0u);
    EXPECT_TRUE(showsItsFile(frame));
}

TEST_P(StreamingTest, ALostContextHalfWayStartsTheUploadAgain) {
    Texture2D* page = cache_->addImage("atlas-spa-0.png");
    ASSERT_NE(page, nullptr);
    if (bands()) {
        while (page->glName() == 0) cache_->uploadSome(0);  // the first band is up
        ASSERT_TRUE(cache_->loading());
    }
    loseContext();
    EXPECT_EQ(page->glName(), 0u);
    cache_->finishLoading();
    ASSERT_NE(page->glName(), 0u);
    EXPECT_TRUE(showsItsFile(page));
}

TEST_P(StreamingTest, BrokenOrDroppedPicturesLeaveNothingLoading) {
    testing_support::TempDir dir;
    fs::copy_file(fs::path(SALON_ASSET_DIR) / "Brush_1.png", fs::path(dir.path()) / "broken.png");
    {  // the header stays whole, the pixels behind it do not
        std::fstream f(fs::path(dir.path()) / "broken.png",
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(200);
        f.write("this is no deflate stream at all", 32);
    }
    files_.setAssetRoot(dir.path());
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });

    Texture2D* broken = cache_->addImage("broken.png");
    ASSERT_NE(broken, nullptr) << "the header gives its size";
    EXPECT_EQ(cache_->addImage("missing.png"), nullptr) << "a missing file is refused at once";
    cache_->finishLoading();
    EXPECT_FALSE(cache_->loading());
    EXPECT_EQ(broken->glName(), 0u) << "it draws nothing";
    cache_->removeUnusedTextures();
    ASSERT_NE(cache_->addImage("broken.png"), nullptr) << "asked for again";
    cache_->finishLoading();

    // Dropped before its pixels came: nothing waits for it any more.
    files_.setAssetRoot(SALON_ASSET_DIR);
    ASSERT_NE(cache_->addImage("atlas-menu-0.png"), nullptr);
    cache_->removeUnusedTextures();
    EXPECT_FALSE(cache_->loading());
    EXPECT_EQ(cache_->size(), 0u);
    setLogSink({});
    int said = 0;
    for (const std::string& line : lines) said += line.find("broken.png") != std::string::npos;
    EXPECT_EQ(said, 1) << "the broken file is said once however often it is asked for";
}

// As in a page that downloads while the game runs: a picture whose file has not come yet.
TEST_P(StreamingTest, APictureOnItsWayHasItsSizeAtOnceAndItsPixelsOnceItComes) {
    testing_support::TempDir dir;
    fs::path root(dir.path());
    std::ofstream(root / "sizes.txt") << "# picture\twidth\theight\nlate.png\t80\t80\n"
                                      << "never.png\t10\t12\nwrong.png\t1\t1\n";
    files_.setAssetRoot(dir.path());
    std::set<std::string> onItsWay = {"late.png", "never.png", "unsized.png"};
    files_.setArrivals([&](const std::string& name) { return onItsWay.count(name) > 0; });
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });

    Texture2D* late = cache_->addImage("late.png");
    Texture2D* never = cache_->addImage("never.png");
    ASSERT_NE(late, nullptr);
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(late->pixelsWide(), 80);
    EXPECT_EQ(never->pixelsHigh(), 12);
    EXPECT_EQ(cache_->addImage("unsized.png"), nullptr) << "no size to lay it out by";
    cache_->finishLoading();  // must not wait for the network
    cache_->uploadSome(0);
    EXPECT_TRUE(cache_->loading()) << "a switch waits for pictures on their way";
    EXPECT_EQ(late->glName(), 0u);

    fs::copy_file(fs::path(SALON_ASSET_DIR) / "Brush_1.png", root / "late.png");
    onItsWay.erase("late.png");
    onItsWay.erase("never.png");  // its download failed
    uploadBandByBand();
    EXPECT_FALSE(cache_->loading());
    EXPECT_TRUE(showsItsFile(late));
    EXPECT_EQ(never->glName(), 0u);

    // A file here whose size the list got wrong is said, and draws nothing.
    onItsWay = {"wrong.png"};
    Texture2D* wrong = cache_->addImage("wrong.png");
    ASSERT_NE(wrong, nullptr);
    fs::copy_file(fs::path(SALON_ASSET_DIR) / "Brush_1.png", root / "wrong.png");
    onItsWay.clear();
    uploadBandByBand();
    EXPECT_EQ(wrong->glName(), 0u);
    setLogSink({});
    files_.setArrivals({});
    for (const char* name : {"never.png", "unsized.png", "wrong.png"}) {
        int said = 0;
        for (const std::string& line : lines) said += line.find(name) != std::string::npos;
        EXPECT_EQ(said, 1) << name;
    }
}

// An animation's later frames, asked for unwaited on a page still on its way: no switch
// waits for them, they count as arriving until their pixels are up, and a picture of the
// same page asked for as usual makes the page one to wait for again.
TEST_P(StreamingTest, PicturesAskedForUnwaitedHoldNoSwitchUntilAWaitedOneSharesTheirPage) {
    testing_support::TempDir dir;
    fs::path root(dir.path());
    std::ofstream(root / "atlases.txt") << "two.png\tatlas-b-0.png\t90\t40\t1\t1\t40\t30\n"
                                        << "three.png\tatlas-b-0.png\t90\t40\t43\t1\t40\t30\n";
    std::ofstream(root / "sizes.txt") << "atlas-b-0.png\t90\t40\nloose.png\t80\t80\n";
    files_.setAssetRoot(dir.path());
    std::set<std::string> onItsWay = {"atlas-b-0.png", "loose.png"};
    files_.setArrivals([&](const std::string& name) { return onItsWay.count(name) > 0; });

    Texture2D* two = cache_->addImageUnwaited("two.png");
    Texture2D* loose = cache_->addImageUnwaited("loose.png");
    ASSERT_TRUE(two && loose);
    cache_->uploadSome(0);
    EXPECT_FALSE(cache_->loading()) << "nothing waits for them";
    EXPECT_TRUE(cache_->stillArriving(*two));
    EXPECT_TRUE(cache_->stillArriving(*loose));
    EXPECT_EQ(cache_->addImageUnwaited("loose.png"), loose);
    EXPECT_FALSE(cache_->loading()) << "asked again unwaited, still unwaited";

    Texture2D* three = cache_->addImage("three.png");
    ASSERT_NE(three, nullptr);
    EXPECT_TRUE(cache_->loading()) << "a picture of the same page is waited for";
    EXPECT_EQ(cache_->addImage("loose.png"), loose);
    EXPECT_EQ(cache_->picturesLoading(), 2u) << "the page and the loose picture, once each";

    Image page(90, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 90; ++x) page.setPixel(x, y, {uint8_t(x * 2), uint8_t(y * 5), 9, 255});
    page.savePng((root / "atlas-b-0.png").string());
    fs::copy_file(fs::path(SALON_ASSET_DIR) / "Brush_1.png", root / "loose.png");
    onItsWay.clear();
    uploadBandByBand();
    EXPECT_FALSE(cache_->loading());
    for (Texture2D* t : {two, three, loose}) {
        EXPECT_FALSE(cache_->stillArriving(*t)) << t->file();
        EXPECT_NE(t->glName(), 0u) << t->file();
    }
    EXPECT_TRUE(showsItsFile(loose));
    EXPECT_EQ(texels(two).pixel(0, 0), page.pixel(1, 1));
    files_.setArrivals({});
}

// Where the GL would clear fresh storage before a band (WebGL), each picture goes up in one
// call: the moment a page has a GL name, it shows its file whole.
TEST_P(StreamingTest, WholeUploadsPutAPageUpInOneGo) {
    if (!bands()) GTEST_SKIP() << "the upload thread always uploads whole";
    cache_->setWholeUploads(true);
    Texture2D* page = cache_->addImage("atlas-spa-0.png");
    ASSERT_NE(page, nullptr);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (page->glName() == 0 && std::chrono::steady_clock::now() < end) {
        cache_->uploadSome(0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_NE(page->glName(), 0u);
    EXPECT_FALSE(cache_->loading());
    EXPECT_TRUE(showsItsFile(page));
}

// With the larger set chosen on a page still downloading it: a picture whose larger file is
// still coming draws from the first set's as soon as that is here (at once, or once it comes,
// which the page fetches first), and takes the larger pixels on the same texture when they
// are here (loose, or a frame of a larger page), its design size unchanged. Nothing waits for
// that.
TEST_P(StreamingTest, TheLargerSetSwapsInWhenItComesAndNothingWaitsForIt) {
    auto pattern = [](int w, int h, int seed) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = image.data() + (size_t(y) * w + x) * 4;
                p[0] = uint8_t(x * 13 + seed * 50), p[1] = uint8_t(y * 29 + seed * 7);
                p[2] = uint8_t(x * y + seed), p[3] = 255;
            }
        return image;
    };
    auto same = [](const Image& a, const Image& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::equal(a.data(), a.data() + a.byteSize(), b.data());
    };
    testing_support::TempDir dir;
    fs::path root(dir.path());
    fs::create_directory(root / "2x");
    Image smallA = pattern(10, 6, 1), bigA = pattern(20, 12, 2);
    Image smallB = pattern(4, 4, 3), bigPage = pattern(30, 20, 4);
    Image smallC = pattern(6, 2, 5), bigC = pattern(12, 4, 6);
    smallA.savePng((root / "a.png").string());
    smallB.savePng((root / "b.png").string());
    std::ofstream(root / "2x" / "sizes.txt") << "a.png\t20 12\nb.png\t8 8\nc.png\t12 4\n";
    std::ofstream(root / "2x" / "atlases.txt") << "b.png\tatlas-x-0.png\t30\t20\t1\t1\t8\t8\n";
    std::ofstream(root / "sizes.txt") << "2x/atlas-x-0.png\t30\t20\nc.png\t6\t2\n";
    files_.setAssetRoot(dir.path());
    cache_->setAssetScale(2);
    std::set<std::string> coming = {"2x/a.png", "2x/atlas-x-0.png", "c.png", "2x/c.png"};
    files_.setArrivals([&](const std::string& name) { return coming.count(name) > 0; });
    files_.setComing([&](const std::string& name) { return coming.count(name) > 0; });

    Texture2D* a = cache_->addImage("a.png");
    Texture2D* b = cache_->addImage("b.png");
    Texture2D* c = cache_->addImage("c.png");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(c->pixelsWide(), 6) << "the first set's, on its way";
    smallC.savePng((root / "c.png").string());
    coming.erase("c.png");
    uploadBandByBand();
    EXPECT_FALSE(cache_->loading()) << "the first set's pictures are here";
    EXPECT_TRUE(same(texels(a), smallA));
    EXPECT_TRUE(same(texels(b), smallB));
    EXPECT_TRUE(same(texels(c), smallC));
    cache_->upgradeSome(100);
    EXPECT_EQ(a->pixelsWide(), 10) << "the larger one has not come";

    bigA.savePng((root / "2x" / "a.png").string());
    bigPage.savePng((root / "2x" / "atlas-x-0.png").string());
    bigC.savePng((root / "2x" / "c.png").string());
    coming.clear();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((a->pixelsWide() != 20 || !b->page() || c->pixelsWide() != 12) &&
           std::chrono::steady_clock::now() < end) {
        cache_->upgradeSome(0);
        EXPECT_FALSE(cache_->loading());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(a->contentSize(), Size(10, 6));
    EXPECT_EQ(b->contentSize(), Size(4, 4));
    EXPECT_TRUE(same(texels(a), bigA));
    EXPECT_EQ(c->contentSize(), Size(6, 2));
    EXPECT_TRUE(same(texels(c), bigC));
    ASSERT_NE(b->page(), nullptr);
    EXPECT_EQ(b->page()->pixelsWide(), 30);
    Image bigB(8, 8);
    for (int y = 0; y < 8; ++y)
        std::copy_n(bigPage.data() + ((size_t(y) + 1) * 30 + 1) * 4, 8 * 4,
                    bigB.data() + size_t(y) * 8 * 4);
    EXPECT_TRUE(same(texels(b), bigB));
    files_.setArrivals({});
    files_.setComing({});
}

INSTANTIATE_TEST_SUITE_P(, StreamingTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "UploadThread" : "Bands"; });

}  // namespace
}  // namespace pixeltest

// Her album: photos kept by the share item, the folder tidied at start, nothing kept lost when
// a write fails or the album is full, wear it again, and the grown-ups' question.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "game/Girl.h"
#include "game/Globals.h"
#include "game/Look.h"
#include "game/SettingPannel.h"
#include "game/album/Album.h"
#include "game/album/Album_Screen.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeup/Mackup_view.h"
#include "tests/game/ActivityTest.h"

namespace fs = std::filesystem;
using engine::Director;

namespace {

// Drives the album through the running game: taps on share write photos into a folder of the
// test's own, and the checks read them back through Album and as plain files. The folder outlives
// the game, so a test can spoil files, call restart() and see what start-up makes of them. Each
// test opens the settings panel in an activity and shares there; those that need the album screen
// go back through the menus. The helpers need that order: share() wants the panel open,
// openPhoto() the grid, answer() an open question.
class AlbumTest : public ActivityTest {
protected:
    void SetUp() override { restart(); }
    void restart(bool graphics = false) { launchOn(folder.path(), graphics); }
    std::string dir() const { return folder.path(); }
    std::string read(const std::string& name) const {
        auto bytes = engine::FileSystem::readFile(dir() + "/" + name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }
    // Every file of the writable folder with its size and a hash of its bytes: what a failed
    // photo must not change.
    std::map<std::string, std::string> everything() const {
        // Keyed by the path within the folder, so a file added, removed, renamed or rewritten
        // makes two snapshots differ. Directories are passed over, which lets a case put one in a
        // file's place without it showing up.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir())) {
            if (!e.is_regular_file()) continue;
            const std::string bytes = read(fs::relative(e.path(), dir()).string());
            files[fs::relative(e.path(), dir()).string()] =
                std::to_string(bytes.size()) + " bytes, hash " +
                std::to_string(std::hash<std::string>()(bytes));
        }
        return files;
    }
    int logsStarting(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(game->logs().begin(), game->logs().end(),
                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    // In an activity with the panel open: one tap on share.
    void openPanel() {
        enter("Spa_Home", "Spa_View");
        tapOn("Btn_Setting");
        game->advance(1.5);
    }
    void share() {
        tapOn("Btn_Share");
        game->advance(0.5);
    }
    Album_Screen* album() { return dynamic_cast<Album_Screen*>(game->screen()); }
    // Presses no back key itself: a test inside an activity first goes back to Level_Screen and
    // once more, and this then waits for the main screen to come.
    void enterAlbum() {
        ASSERT_TRUE(reach("MainScreen", 3));
        game->advance(0.5);
        tapOn("Album_Btn");
        ASSERT_TRUE(reach("Album_Screen", 1));
        game->step();
    }
    // The photo's big view, from the album's grid.
    void openPhoto(int number) {
        tapOn("Album_Photo" + std::to_string(number));
        game->step();
        ASSERT_EQ(album()->OpenNumber(), number);
    }
    // An answer sprite carries its number as its tag. With tags 5, 7 and 9 and 5 the right answer,
    // answer(false) passes over 5 and taps 7. It returns after that tap, because one tap settles
    // the question.
    void answer(bool right) {
        GrownUpsQuestion& q = *album()->Question;
        ASSERT_TRUE(q.IsOpen());
        for (engine::Sprite* a : q.Question_Answer)
            if ((a->tag() == q.RightAnswer()) == right) {
                tapNode(*a);
                game->step();
                return;
            }
    }
    // Photos made on disk as the game makes them, for the start-up cases.
    void keepThree() {
        openPanel();
        for (int i = 0; i < 3; ++i) share();
        ASSERT_EQ(Album::Photos().size(), 3u);
    }
    testing_support::TempDir folder;
};

TEST_F(AlbumTest, EachShareKeepsAPhotoWithItsThumbnailAndLookAndAsksTheHostAsBefore) {
    enter("Makeup_Home", "Mackup_view");
    game->step(30);
    tapOn("Btn_Setting");
    game->advance(1.5);
    game->clearRequests();
    tapOn("Btn_Share");
    // One step only: the flash and the flying photo must still be on the screen, while the files
    // must already be complete, since nothing here waits for a worker as the next test does with
    // Settle().
    game->step();
    EXPECT_EQ(game->hostRequests(), std::vector<std::string>{"ShowShareDailog"});
    EXPECT_EQ(count(game->effectsPlayed(), "shutter.mp3"), 1);
    EXPECT_NE(game->find("Photo_Flash"), nullptr);
    EXPECT_NE(game->find("Photo_Flight"), nullptr);
    EXPECT_EQ(read("album.txt"), "1\n");
    EXPECT_EQ(read("album/1.txt"), LookText(CurrentLook()));
    EXPECT_EQ(read("album/1.png"), read("Image_Save.png"));
    auto small = engine::FileSystem::readFile(dir() + "/album/1-small.png");
    ASSERT_TRUE(small);
    auto thumb = engine::Image::decodePng(small->data(), small->size());
    ASSERT_TRUE(thumb);
    // Multiplied crosswise to test for 3:4 without rounding: 150 by 200 gives 600 on both sides,
    // 150 by 201 gives 600 and 603.
    EXPECT_EQ(thumb->width() * 4, thumb->height() * 3);
    game->advance(1.5);
    EXPECT_EQ(game->find("Photo_Flight"), nullptr) << "the photo flew off and is gone";
}

// Where pictures stream, photos are written on a worker: one taken while the last is still
// being written names it in its index too.
TEST_F(AlbumTest, PhotosTakenWhileTheLastIsStillWrittenAreAllKept) {
    restart(true);
    game->setScreenSeen(false);
    openPanel();
    // Turned on once the panel is up. The assertion that follows makes sure the photos really go
    // to the worker; without it the test could pass with no two writes overlapping.
    Director::instance().setStreamingLoads(true);
    ASSERT_TRUE(Album::WritesInBackground());
    for (int i = 0; i < 3; ++i) {
        tapOn("Btn_Share");
        game->advance(0.42);  // the share item takes a tap again, the photo may still be written
    }
    Album::Settle();
    EXPECT_EQ(read("album.txt"), "1\n2\n3\n");
    EXPECT_EQ(Album::Photos().size(), 3u);
    restart();
    EXPECT_EQ(Album::Photos().size(), 3u);
    EXPECT_EQ(logsStarting("album:"), 0);
}

// The cases share one folder and build on each other, so their order matters. Photo 2 loses its
// picture and stays gone, photo 3 then goes with its look, and the index case starts from photo 1
// alone. A case put in between must expect what the ones before it left.
TEST_F(AlbumTest, AtStartTheFolderIsTidiedAndWhatIsWholeIsKept) {
    keepThree();
    const std::string album = dir() + "/album/";
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::vector<int> photos;  // what the album holds after a restart
        int logs;                 // "album:" lines at start
    };
    const Case cases[] = {
        {"nothing wrong", [] {}, {1, 2, 3}, 0},
        {"a file no photo names",
         [&] { fs::copy_file(album + "1.png", album + "7.png"); },
         {1, 2, 3},
         1},
        {"half a file of a write that died",
         [&] { fs::copy_file(album + "1.png", album + "4.png.part"); },
         {1, 2, 3},
         1},
        {"a photo's picture missing", [&] { fs::remove(album + "2.png"); }, {1, 3}, 2},
        {"a photo's look broken",
         [&] {
             // Seven bytes, the text without its closing zero. The file is there and written
             // whole, so start-up has to judge a look by what it says and not by its presence.
             engine::FileSystem::writeFileWhole(album + "3.txt",
                                                reinterpret_cast<const uint8_t*>("Hair x\n"), 7);
         },
         {1},
         2},
        {"the index broken",
         [&] {
             engine::FileSystem::writeFileWhole(dir() + "/album.txt",
                                                reinterpret_cast<const uint8_t*>("1\nzz\n"), 5);
         },
         {1},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        restart();
        std::vector<int> got;
        for (const AlbumEntry& e : Album::Photos()) got.push_back(e.number);
        EXPECT_EQ(got, c.photos);
        EXPECT_EQ(logsStarting("album:"), c.logs);
        std::string index;
        for (int n : c.photos) index += std::to_string(n) + "\n";
        EXPECT_EQ(read("album.txt"), index);
        int files = 0;
        // A photo has three files here: picture, thumbnail and look. Photos 1 and 3 make 6, so a
        // leftover of photo 2 would show. The index lies outside this folder and is not counted.
        for (const auto& e : fs::directory_iterator(album)) files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 3 * static_cast<int>(c.photos.size())) << "only the photos' own files";
    }
}

// A case breaks one write of a share, then mends it. No share inside the loop may keep its photo,
// so the next number stays 4 throughout, and the blocked names can be written out beforehand.
TEST_F(AlbumTest, AFailedWriteKeepsNoPhotoTouchesNothingKeptAndSaysSo) {
    keepThree();
    rlimit fileSize{};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    // A directory where the next photo's file goes makes that one write fail for real, at
    // whichever of the files it is; a full disk fails the first.
    auto aside = [this](const std::string& name) {
        return dir() + "/aside-" + fs::path(name).filename().string();
    };
    // A file already under the name is first moved away, as album.txt to aside-album.txt; photo 4
    // has none yet, so just the directory is made. The name and `aside` are captured by value
    // because the returned function runs after this call has ended.
    auto blocked = [&](const std::string& name) {
        return [this, name, aside] {
            if (fs::exists(dir() + "/" + name)) fs::rename(dir() + "/" + name, aside(name));
            fs::create_directories(dir() + "/" + name);
        };
    };
    auto unblocked = [&](const std::string& name) {
        return [this, name, aside] {
            fs::remove_all(dir() + "/" + name);
            if (fs::exists(aside(name))) fs::rename(aside(name), dir() + "/" + name);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> spoil, mend;
    };
    const Case cases[] = {
        {"storage full",
         [&] {
             // By default SIGXFSZ ends the process when a write passes the file size limit. With
             // the signal ignored the write returns an error instead, as it would on a full disk.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit tiny = fileSize;
             // Just the soft limit drops, to 64 bytes a file. The hard limit stays as it was, so
             // the mend step may raise the soft one again. The limit holds for the whole process,
             // not for the game's writes alone.
             tiny.rlim_cur = 64;
             setrlimit(RLIMIT_FSIZE, &tiny);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &fileSize);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
        {"the picture refused", blocked("Image_Save.png"), unblocked("Image_Save.png")},
        {"the photo refused", blocked("album/4.png"), unblocked("album/4.png")},
        {"the thumbnail refused", blocked("album/4-small.png"), unblocked("album/4-small.png")},
        {"the look refused", blocked("album/4.txt"), unblocked("album/4.txt")},
        {"the index refused", blocked("album.txt"), unblocked("album.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->advance(3.5);  // the last notice has gone
        auto before = everything();
        game->clearRequests();
        c.spoil();
        // Taken again after spoiling, because a blocked file has been moved aside: the share is
        // judged against this state, the mended folder against `before`.
        auto spoilt = everything();
        share();
        EXPECT_EQ(everything(), spoilt) << "nothing kept changed, nothing half-written left";
        c.mend();
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(Album::Photos().size(), 3u);
        EXPECT_EQ(game->hostRequests(), std::vector<std::string>{"ShowShareDailog"});
        engine::Node* notice = game->find("Album_Notice");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->imageFile(), "Album_NoRoom.png");
    }
    share();
    EXPECT_EQ(Album::Photos().size(), 4u) << "and the next share keeps its photo again";
}

// Root writes into a read-only folder all the same (the tests run as root); the case then
// shows a photo that went through, and the real faults above stand in for it.
TEST_F(AlbumTest, AReadOnlyAlbumFolderKeepsNoPhotoUnlessTheWriteGoesThrough) {
    keepThree();
    const std::string album = dir() + "/album";
    fs::permissions(album,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const bool writes = access(album.c_str(), W_OK) == 0;
    auto before = everything();
    share();
    // Given back ahead of the checks, so the early return below leaves the folder writable as
    // well.
    fs::permissions(album, fs::perms::owner_write, fs::perm_options::add);
    if (writes) {
        EXPECT_EQ(Album::Photos().size(), 4u);
        return;
    }
    EXPECT_EQ(Album::Photos().size(), 3u);
    auto after = everything();
    // This picture lies outside album/, and only album/ lost its write bits, so the share may
    // still rewrite it. It is left out on both sides.
    after.erase("Image_Save.png");
    before.erase("Image_Save.png");
    EXPECT_EQ(after, before);
    ASSERT_NE(game->find("Album_Notice"), nullptr);
    EXPECT_EQ(game->find("Album_Notice")->imageFile(), "Album_NoRoom.png");
}

// Fills the album by real shares up to kLimit, then tries one more. That one must change neither
// the photo list nor the index, yet the host still gets its request to share.
TEST_F(AlbumTest, AFullAlbumKeepsNoMoreAndAsksForAGrownUp) {
    openPanel();
    for (int i = 0; i < AlbumStore::kLimit; ++i) share();
    ASSERT_EQ(Album::Photos().size(), size_t(AlbumStore::kLimit));
    game->advance(3.5);
    const std::string index = read("album.txt");
    game->clearRequests();
    share();
    EXPECT_EQ(Album::Photos().size(), size_t(AlbumStore::kLimit));
    EXPECT_EQ(read("album.txt"), index);
    EXPECT_FALSE(fs::exists(dir() + "/album/101.png"));
    EXPECT_EQ(game->hostRequests(), std::vector<std::string>{"ShowShareDailog"});
    ASSERT_NE(game->find("Album_Notice"), nullptr);
    EXPECT_EQ(game->find("Album_Notice")->imageFile(), "Album_Full.png");
}

TEST_F(AlbumTest, TheAlbumShowsNewestFirstAndOnlyThePicturesNearTheScreenAreTextures) {
    enterAlbum();
    EXPECT_NE(game->find("Album_Empty"), nullptr) << "an empty album shows its picture";
    EXPECT_EQ(game->find("Album_Strip"), nullptr);
    game->back();
    ASSERT_TRUE(reach("MainScreen", 1));

    openPanel();
    for (int i = 0; i < 30; ++i) share();
    game->back();
    ASSERT_TRUE(reach("Level_Screen", 3));
    game->back();
    enterAlbum();
    auto* strip = dynamic_cast<VEScrollView*>(member("Album_Strip"));
    ASSERT_NE(strip, nullptr);
    // The first child of a cell carries a photo's number as its tag, and 30 is the last one taken,
    // so finding it in the first cell proves the order.
    EXPECT_EQ(strip->getAllCells().front()->children().front()->tag(), 30) << "newest first";
    const int shown = album()->Grid()->ThumbnailsShown();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 30);
    // A fling up: the rows at the top give their pictures back, the ones below come.
    game->touchDown(384, 200);
    for (int i = 0; i < 10; ++i) {
        game->touchMove(384, 200 + 60 * static_cast<float>(i + 1));
        game->step();
    }
    game->touchUp(384, 800);
    game->advance(2);
    EXPECT_GT(strip->getContentOffset().y, 0) << "it glided on";
    EXPECT_LT(album()->Grid()->ThumbnailsShown(), 30);
    // The photo's node stays in the grid when it scrolls away, so it can still be found by name;
    // its picture is a child, and having no children means the picture was given back.
    EXPECT_EQ(game->find("Album_Photo30")->children().size(), 0u) << "scrolled away: no texture";
}

// Follows one hair through the photo: cell 103 sets Hair to 3, the share keeps that look as photo
// 1, the menu then replaces it, and wearing the photo brings back DressUp_Char_hair3.png on the
// dress-up screen.
TEST_F(AlbumTest, WearItAgainLandsInDressUpWithThePhotosLook) {
    enter("Makeup_Home", "Mackup_view");
    game->step(30);
    // A hair of her own, then the photo.
    tapNode(*dynamic_cast<Mackup_view*>(game->screen())->Panel_Hair);
    game->advance(0.45);
    tapNode(*cell(*dynamic_cast<Mackup_view*>(game->screen())->Item_Scroll[0], 103));
    game->advance(0.6);
    const Look photographed = CurrentLook();
    ASSERT_EQ(Hair, 3);
    tapOn("Btn_Setting");
    game->advance(1.5);
    share();
    game->back();
    ASSERT_TRUE(reach("Level_Screen", 3));
    game->back();
    enterAlbum();
    // Needed for the checks after the wear button: were the old look still on, they would pass
    // with nothing restored.
    ASSERT_NE(CurrentLook(), photographed) << "the menu started a new look";
    openPhoto(1);
    tapOn("Btn_Wear");
    ASSERT_TRUE(reach("DressUp_View", 1));
    EXPECT_EQ(CurrentLook(), photographed);
    EXPECT_EQ(read("look.txt"), LookText(photographed)) << "and kept across a restart";
    EXPECT_EQ(member("Char_Hair")->imageFile(), "DressUp_Char_hair3.png");
}

// The photo is of girl 3, and girl 1 is picked in the menu afterwards, so a Girl of 3 at the end
// can come only from the photo.
TEST_F(AlbumTest, WearItAgainBringsBackTheGirlOfThePhoto) {
    enter("Dress_Home", "DressUp_View", {}, "Main_Char3");
    tapOn("Btn_Setting");
    game->advance(1.5);
    share();
    EXPECT_NE(read("album/1.txt").find("Girl 3\n"), std::string::npos) << read("album/1.txt");
    game->back();
    ASSERT_TRUE(reach("Level_Screen", 3));
    game->back();
    ASSERT_TRUE(reach("MainScreen", 3));
    game->advance(0.5);
    tapOn("Main_Char1");  // another girl
    ASSERT_TRUE(reach("Level_Screen", 1));
    ASSERT_EQ(Girl, 1);
    game->back();
    enterAlbum();
    openPhoto(1);
    tapOn("Btn_Wear");
    ASSERT_TRUE(reach("DressUp_View", 1));
    EXPECT_EQ(Girl, 3);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(member("DressUp_Char"))->texture()->file(),
              "Dressup_charactre~girl3.png");
    EXPECT_NE(read("look.txt").find("Girl 3\n"), std::string::npos) << "kept across a restart";
}

TEST_F(AlbumTest, ShareAndDeleteWaitForTheGrownUpsQuestion) {
    keepThree();
    game->back();
    ASSERT_TRUE(reach("Level_Screen", 3));
    game->back();
    enterAlbum();
    openPhoto(2);
    GrownUpsQuestion& q = *album()->Question;
    struct Case {
        const char* name;
        const char* button;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a wrong answer", "Btn_Delete", [&] { answer(false); }},
        {"close", "Btn_Delete", [&] { tapNode(*q.Question_Close); }},
        {"the back key", "Btn_Share", [&] { game->back(); }},
    };
    // Leaving the question must keep photo 2 open, because the next round taps a button of that
    // same big view.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->clearRequests();
        tapOn(c.button);
        ASSERT_TRUE(q.IsOpen());
        c.leave();
        game->step();
        EXPECT_FALSE(q.IsOpen());
        EXPECT_EQ(album()->OpenNumber(), 2) << "back at the big view";
        EXPECT_EQ(Album::Photos().size(), 3u);
        EXPECT_TRUE(game->hostRequests().empty());
    }
    // A new question each time it is asked.
    std::set<std::pair<int, int>> asked;
    // Notes the right answer and the first sprite's tag six times. Repeats are allowed, as the set
    // merely has to hold more than one pair; a question that stayed the same would leave just one.
    for (int i = 0; i < 6; ++i) {
        tapOn("Btn_Share");
        asked.insert({q.RightAnswer(), q.Question_Answer[0]->tag()});
        q.Close();
    }
    EXPECT_GT(asked.size(), 1u);

    tapOn("Btn_Share");
    answer(true);
    EXPECT_EQ(game->hostRequests(), std::vector<std::string>{"share 2.png"});
    tapOn("Btn_Delete");
    answer(true);
    // Here 0 means that no photo is open: deleting closes the big view. The photos left keep their
    // numbers, 1 and 3.
    EXPECT_EQ(album()->OpenNumber(), 0);
    std::vector<int> left;
    for (const AlbumEntry& e : Album::Photos()) left.push_back(e.number);
    EXPECT_EQ(left, (std::vector<int>{1, 3}));
    EXPECT_EQ(read("album.txt"), "1\n3\n");
    EXPECT_FALSE(fs::exists(dir() + "/album/2.png"));
    EXPECT_EQ(game->find("Album_Photo2"), nullptr);
    game->back();
    ASSERT_TRUE(reach("MainScreen", 1)) << "the back key leaves the album";
}

}  // namespace

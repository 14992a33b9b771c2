// The family's language: which of the device's languages the game takes, the grown-ups'
// kept choice, a forced one, and the lettering the selection screen shows for each.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/Language.h"
#include "tests/game/GameTest.h"

namespace {

// Starts the game with a made-up list of device languages, sometimes with a forced language or a
// writable folder, and looks at the language it settles on and the picture on the spa sign. SetUp
// launches nothing, so every test that uses the fixture calls start() itself, and calls it again
// to stand for a restart. A kept choice passes from one start to the next only when both get the
// same folder.
class LanguageTest : public GameTest {
protected:
    void SetUp() override {}
    void start(std::vector<std::string> device, std::string forced = "",
               std::string writable = "") {
        testing_support::GameHarness::Options options;
        options.languages = std::move(device);
        options.language = std::move(forced);
        options.writableDir = std::move(writable);
        // The old game goes before the new one is built, so the two are never alive together
        // around the one director.
        game.reset();
        game = std::make_unique<testing_support::GameHarness>(host::gameEntry(), options);
        game->start();
    }
    bool logged(const std::string& what) {
        for (const std::string& line : game->logs())
            if (line.find(what) != std::string::npos) return true;
        return false;
    }
    // Whether the selection screen's spa sign shows this picture.
    bool signShows(const std::string& picture) {
        game->advance(4.6);
        tapOn("Main_Char1");
        EXPECT_TRUE(reach("Level_Screen"));
        auto* sign = dynamic_cast<engine::Sprite*>(member("Spa_Board"));
        engine::Texture2D* texture = engine::Director::instance().textureCache().find(picture);
        // The null checks keep a missing sign or a picture that is not loaded from counting as a
        // match.
        return sign && texture && sign->texture() == texture;
    }
};

}  // namespace

TEST(LanguageMatch, LocalesAndTagsFindTheirLanguage) {
    struct Case {
        const char* wanted;
        const char* tag;  // "" for no match
    };
    // Letter case and the separator do not matter, and what follows a dot or @ is dropped. For
    // Chinese a script given outright beats the region: zh-Hans-HK matches though zh_HK does not.
    // The tag becomes a folder name, as in lang/ar/Level_Spa.png, so path-like text must find
    // nothing.
    for (Case c : {Case{"ar_EG.UTF-8", "ar"},
                   {"pt-BR", "pt"},
                   {"pt_PT@euro", "pt"},
                   {"zh-CN", "zh-Hans"},
                   {"zh_SG.GB2312", "zh-Hans"},
                   {"zh-Hans-HK", "zh-Hans"},
                   {"zh", "zh-Hans"},
                   {"zh-TW", ""},
                   {"zh_HK.UTF-8", ""},
                   {"zh-Hant", ""},
                   {"EN-gb", "en"},
                   {"ur-PK", "ur"},
                   {"in", ""},
                   {"id_ID", "id"},
                   {"fr_CA.UTF-8", "fr"},
                   {"C", ""},
                   {"", ""},
                   {"de-DE", ""},
                   {"en-XA", "en"},
                   {"../ar", ""},
                   {"ar/../../etc", ""}}) {
        SCOPED_TRACE(c.wanted);
        auto tag = MatchLanguage(c.wanted);
        EXPECT_EQ(tag.value_or(""), c.tag);
    }
    EXPECT_EQ(MatchLanguage("en-XA", true).value_or(""), "en-XA");
    // The first entry with a match wins: de-DE and zh-TW have none, hi-IN gives hi, and ar is not
    // reached. With no match at all the answer is en.
    EXPECT_EQ(DeviceLanguage({"de-DE", "zh-TW", "hi-IN", "ar"}), "hi");
    EXPECT_EQ(DeviceLanguage({"de-DE", "ja"}), "en");
    EXPECT_EQ(DeviceLanguage({}), "en");
}

TEST_F(LanguageTest, TheDevicesLanguageLettersTheSigns) {
    start({"de-DE", "ar-SA", "fr"});
    EXPECT_EQ(CurrentLanguage(), "ar");
    EXPECT_TRUE(CurrentLanguageIsRightToLeft());
    EXPECT_TRUE(signShows("lang/ar/Level_Spa.png"));

    start({"ja"});
    EXPECT_EQ(CurrentLanguage(), "en");
    EXPECT_TRUE(signShows("Level_Spa.png"));
}

TEST_F(LanguageTest, AForcedLanguageWinsAndAnUnknownOneIsRefused) {
    start({"hi"}, "zh-Hans");
    EXPECT_EQ(CurrentLanguage(), "zh-Hans");
    start({"hi"}, "../../etc/passwd");
    EXPECT_EQ(CurrentLanguage(), "hi");
    EXPECT_TRUE(logged("is not one of the game's"));
    start({}, "en-XA");
    EXPECT_TRUE(signShows("lang/en-XA/Level_Spa.png"));
}

TEST_F(LanguageTest, AChoiceIsKeptAndABrokenFileLeavesTheDevicesLanguage) {
    testing_support::TempDir dir;
    start({"es"}, "", dir.path());
    ChooseLanguage("bn");
    EXPECT_EQ(CurrentLanguage(), "bn");
    ChooseLanguage("xx");  // not one of the ten: nothing changes
    EXPECT_EQ(CurrentLanguage(), "bn");
    start({"es"}, "", dir.path());
    EXPECT_EQ(CurrentLanguage(), "bn");
    EXPECT_EQ(ChosenLanguage(), "bn");
    // An empty choice undoes the kept one, so the next start follows the device again.
    ChooseLanguage("");
    start({"es"}, "", dir.path());
    EXPECT_EQ(CurrentLanguage(), "es");

    for (const char* broken : {"language ../../x\n", "language\n", "garbage", "language xx"}) {
        SCOPED_TRACE(broken);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // start() runs.
        std::ofstream(std::filesystem::path(dir.path()) / "language.txt") << broken;
        start({"es"}, "", dir.path());
        EXPECT_EQ(CurrentLanguage(), "es");
        EXPECT_TRUE(logged("language.txt is broken"));
    }
}

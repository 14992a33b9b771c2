// The pseudo-language (every word longer and accented, as the longest translations are)
// through every screen with words, at every screen shape: each lettered picture lies whole on
// the window and on its board, and no two of them, or a word and a control, overlap.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/GrownUpsCorner.h"
#include "game/Language.h"
#include "tests/game/ActivityTest.h"

namespace {

// A lettered picture's words keep this margin inside it (tools/assets/lettering.py).
constexpr float kMarginX = 6, kMarginY = 4;

engine::Rect WorldBox(const engine::Node& n, float insetX = 0, float insetY = 0) {
    engine::Size s = n.contentSize();
    return n.nodeToWorldTransform().apply(
        engine::Rect(insetX, insetY, s.width - 2 * insetX, s.height - 2 * insetY));
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
           inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

class PseudoLanguageTest : public ActivityTest {
protected:
    void SetUp() override {}
    void start(int width, int height) {
        testing_support::GameHarness::Options options;
        options.width = width;
        options.height = height;
        options.language = std::string(kPseudoLanguage);
        game.reset();
        game = std::make_unique<testing_support::GameHarness>(host::gameEntry(), options);
        game->start();
    }
    GrownUpsCorner* corner() {
        return dynamic_cast<GrownUpsCorner*>(game->find("Grown_Ups_Corner"));
    }
    // Every shown thing on the corner's page: whole on the board, none over another.
    void checkPage(const std::string& page) {
        SCOPED_TRACE(page);
        engine::Node* content = member("Corner_Page");
        ASSERT_NE(content, nullptr);
        engine::Rect board = WorldBox(*member("Corner_Board"));
        std::vector<std::pair<std::string, engine::Rect>> boxes{
            {"Corner_Close", WorldBox(*member("Corner_Close"))}};
        for (engine::Node* n : content->children()) {
            if (!n->isVisible()) continue;
            const bool lettered = n->name().find("Corner_") == 0;
            engine::Rect box = lettered ? WorldBox(*n, kMarginX, kMarginY) : WorldBox(*n);
            EXPECT_TRUE(Inside(box, board)) << n->name() << " off the board";
            boxes.push_back({n->name().empty() ? "a digit" : n->name(), box});
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second))
                    << boxes[i].first << " over " << boxes[j].first;
    }
};

}  // namespace

TEST_F(PseudoLanguageTest, EveryScreenWithWordsHasThemWholeAndApartAtEveryShape) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{540, 960}, Shape{768, 1024}, Shape{1290, 2796}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        start(shape.width, shape.height);
        ASSERT_EQ(CurrentLanguage(), kPseudoLanguage);
        ASSERT_TRUE(reach("MainScreen"));
        game->advance(4.6);
        tapOn("Main_Char1");
        ASSERT_TRUE(reach("Level_Screen", 1));
        game->advance(3.5);  // the signs have dropped in
        engine::Rect window(0, 0, 768, 1024);
        for (const char* sign : {"Spa_Board", "Makeup_Board", "Dress_Board"})
            EXPECT_TRUE(Inside(WorldBox(*member(sign)), window)) << sign;

        tapOn("Spa_Home");
        ASSERT_TRUE(reach("Spa_View", 1));
        tapOn("Btn_Setting");
        game->advance(1.5);
        tapOn("Btn_Corner");
        ASSERT_NE(corner(), nullptr);
        GrownUpsQuestion& q = *corner()->Question;
        for (engine::Sprite* a : q.Question_Answer)
            if (a->tag() == q.RightAnswer()) tapNode(*a);
        ASSERT_EQ(corner()->CurrentPage(), GrownUpsCorner::Page::Main);
        checkPage("main");
        for (auto [button, page] : {std::pair{"Corner_Privacy", "privacy"},
                                    {"Corner_About", "about"},
                                    {"Corner_DeleteAll", "confirm"}}) {
            if (std::string(button) == "Corner_DeleteAll") {
                tapOn("Btn_Share");  // the corner hears it: nothing to delete, no button
                continue;
            }
            tapOn(button);
            checkPage(page);
            game->back();
        }
        corner()->Show(GrownUpsCorner::Page::Confirm);
        checkPage("confirm");
    }
}

// The selection screen's three sign boards read whole: nothing drawn after a board covers a
// letter of its word, while the boards swing and the trees sway.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "tests/game/GameTest.h"

using namespace engine;

namespace {

std::optional<Image> assetImage(const std::string& file) {
    auto bytes = Director::instance().files().readAsset(file);
    if (!bytes) return std::nullopt;
    return Image::decodePng(bytes->data(), bytes->size());
}

Rect contentBoxInWindow(const Node& node) {
    Size s = node.contentSize();
    return node.nodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

// A sprite's content point for the centre of texel (x, y), rows top-down.
Vec2 texelCentre(int x, int y, const Image& image) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(image.height() - y) - 0.5f};
}

class SelectionSignsTest : public GameTest {
protected:
    // The letters of a sign are its pure white, opaque texels.
    static std::vector<Vec2> letters(const Image& board) {
        std::vector<Vec2> points;
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x) {
                Color4B c = board.pixel(x, y);
                if (c.r > 240 && c.g > 240 && c.b > 240 && c.a > 240)
                    points.push_back(texelCentre(x, y, board));
            }
        return points;
    }
    // Whether the picture of `over`, as it stands, hides a window point.
    static bool hides(const Node& over, const Image& picture, Vec2 window) {
        Vec2 p = over.worldToNodeTransform().apply(window);
        int x = static_cast<int>(p.x), y = picture.height() - 1 - static_cast<int>(p.y);
        if (p.x < 0 || p.y < 0 || x >= picture.width() || y < 0) return false;
        return picture.pixel(x, y).a > 64;
    }
};

}  // namespace

TEST_F(SelectionSignsTest, NoTreeNorAnythingDrawnLaterCoversALetterOfASign) {
    ASSERT_TRUE(reach("MainScreen"));
    tapOn("Main_Char1");
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    game->advance(3.2);  // every board has flown in and started to swing
    Node* screen = game->screen();
    ASSERT_NE(screen, nullptr);
    screen->sortChildren();
    const std::vector<Node*>& drawn = screen->children();

    std::map<std::string, Image> pictures;
    for (Node* node : drawn) {
        std::string file = node->imageFile();
        if (file.empty() || pictures.count(node->name())) continue;
        auto image = assetImage(file);
        ASSERT_TRUE(image.has_value()) << file;
        pictures.emplace(node->name(), *image);
    }
    std::map<std::string, std::vector<Vec2>> words;
    for (const char* board : {"Spa_Board", "Makeup_Board", "Dress_Board"}) {
        ASSERT_TRUE(pictures.count(board)) << board;
        words[board] = letters(pictures.at(board));
        EXPECT_GT(words[board].size(), 500u) << board << ": its word has letters";
    }

    std::set<std::string> covered;                  // "board under what"
    for (int sample = 0; sample < 200; ++sample) {  // 20 s of swinging, every 0.1 s
        for (size_t i = 0; i < drawn.size(); ++i) {
            const std::string& board = drawn[i]->name();
            if (!words.count(board)) continue;
            Affine toWindow = drawn[i]->nodeToWorldTransform();
            Rect boardBox = contentBoxInWindow(*drawn[i]);
            const std::vector<Vec2>& word = words.at(board);
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Node& over = *drawn[j];
                if (!pictures.count(over.name()) || !over.isVisible()) continue;
                if (!contentBoxInWindow(over).intersects(boardBox)) continue;
                for (Vec2 letter : word)
                    if (hides(over, pictures.at(over.name()), toWindow.apply(letter))) {
                        covered.insert(board + " under " + over.name());
                        break;
                    }
            }
        }
        game->advance(0.1);
    }
    EXPECT_TRUE(covered.empty()) << testing::PrintToString(covered);
}

// The selection screen's three sign boards read whole for the whole visit: from the moment the
// screen appears, through their drop in and their swing, nothing drawn after a board covers a
// letter of its word, on a tall and on a squarer window.
#include <cstdio>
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

struct Window {
    int width, height;
};

class SelectionSignsTest : public GameTest, public testing::WithParamInterface<Window> {
protected:
    void SetUp() override { launch(1, false, GetParam().width, GetParam().height); }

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

TEST_P(SelectionSignsTest, NoTreeNorAnythingDrawnLaterCoversALetterOfASignFromItsDropIn) {
    ASSERT_TRUE(reach("MainScreen"));
    tapOn("Main_Char1");
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    Node* screen = game->screen();
    ASSERT_NE(screen, nullptr);

    std::map<std::string, Image> pictures;
    for (Node* node : screen->children()) {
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

    // A board waiting above the top edge is not seen, so only letters on the window count;
    // once landed, every letter is on the window.
    Size win = Director::instance().winSize();
    const Rect window(0, 0, win.width, win.height);
    // Every frame of the drop in (its last legs take a fifth of a second), then 20 s of swing.
    const double dropIn = 3.5, frame = 1.0 / 60, swing = 0.1, visit = dropIn + 20;
    std::map<std::string, double> covered;  // what spoils a board -> first moment, s
    for (double t = 0; t < visit; t += t < dropIn ? frame : swing) {
        screen->sortChildren();
        const std::vector<Node*>& drawn = screen->children();
        for (size_t i = 0; i < drawn.size(); ++i) {
            const std::string& board = drawn[i]->name();
            if (!words.count(board) || !drawn[i]->isVisible()) continue;
            Affine toWindow = drawn[i]->nodeToWorldTransform();
            Rect boardBox = contentBoxInWindow(*drawn[i]);
            if (t >= dropIn && !covered.count(board + " cut by the window edge"))
                for (Vec2 letter : words.at(board))
                    if (!window.containsPoint(toWindow.apply(letter))) {
                        covered.emplace(board + " cut by the window edge", t);
                        break;
                    }
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Node& over = *drawn[j];
                std::string what = board + " under " + over.name();
                if (covered.count(what) || !pictures.count(over.name()) || !over.isVisible())
                    continue;
                if (!contentBoxInWindow(over).intersects(boardBox)) continue;
                for (Vec2 letter : words.at(board)) {
                    Vec2 at = toWindow.apply(letter);
                    if (window.containsPoint(at) && hides(over, pictures.at(over.name()), at)) {
                        covered.emplace(what, t);
                        break;
                    }
                }
            }
        }
        game->advance(t < dropIn ? frame : swing);
    }
    std::string report;
    for (const auto& [what, when] : covered) {
        char line[96];
        std::snprintf(line, sizeof line, "%s at %.2f s; ", what.c_str(), when);
        report += line;
    }
    EXPECT_TRUE(covered.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(Windows, SelectionSignsTest,
                         testing::Values(Window{540, 960}, Window{768, 1024}),
                         [](const testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

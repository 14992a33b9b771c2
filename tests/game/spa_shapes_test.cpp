// The eye pads and cucumber slices land on the eyes at every shape as on the 9:16 phone,
// though the panel they come from keeps to the bottom edge.
#include <map>
#include <string>
#include <vector>

#include "tests/game/SpaFixture.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

Rect InWindow(const Node* node) {
    engine::Size s = node->contentSize();
    return node->nodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

class SpaShapes : public SpaFixture {
protected:
    void SetUp() override {}

    // Where each thing laid on the eyes lies from them, against the eyes' own size.
    std::map<std::string, Vec2> laid(int width, int height) {
        launch(1, false, width, height);
        enterSpa();
        std::map<std::string, Vec2> out;
        auto note = [&](const char* what, const Node* node) {
            Rect eyes = InWindow(spa->Spa_Eyes), it = InWindow(node);
            out[what] = {(it.midX() - eyes.midX()) / eyes.size.width,
                         (it.midY() - eyes.midY()) / eyes.size.height};
        };
        nextPage(4);
        hold(spa->Tool_EyePad1);
        moveTo(spa->Spa_EyeDust1->position());
        EXPECT_EQ(spa->Tool_EyePad1->tag(), 1) << "the pad did not land";
        note("eye pad", spa->Tool_EyePad1);
        lift();
        game->advance(4);  // the pad goes
        nextPage();
        hold(spa->Tool_Cuke1);
        moveTo({289.8f, 589.46f});  // over the left eye's spot
        EXPECT_EQ(spa->Cuke1_Eye, 1) << "the slice did not land";
        lift();
        note("cucumber slice", spa->Move_Cuke1);
        return out;
    }
};

}  // namespace

TEST_F(SpaShapes, PadsAndSlicesLieOnTheEyesAsOnThePhone) {
    const std::map<std::string, Vec2> phone = laid(540, 960);
    struct Shape {
        const char* name;
        int width, height;
    };
    for (Shape shape :
         {Shape{"3:4", 768, 1024}, Shape{"9:19.5", 540, 1170}, Shape{"9:21", 540, 1260}}) {
        SCOPED_TRACE(shape.name);
        std::map<std::string, Vec2> now = laid(shape.width, shape.height);
        for (const auto& [what, was] : phone) {
            SCOPED_TRACE(what);
            ASSERT_EQ(now.count(what), 1u);
            EXPECT_NEAR(now.at(what).x, was.x, 0.03f);
            EXPECT_NEAR(now.at(what).y, was.y, 0.03f);
        }
    }
}

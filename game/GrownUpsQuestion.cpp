/*
 * Shows a multiplication sum with four numbered answers and runs the owner's callback only when
 * the right one is tapped. Being visible is the open state: init leaves the node hidden, Ask fills
 * and shows it, and Tap does nothing while it is hidden. Each answer's tag carries its number from
 * Ask to Tap. Answer and Close both hide the node and give up the callback, so every question
 * needs a new Ask.
 */
#include "game/GrownUpsQuestion.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"

using namespace engine;

namespace {
// The step from one digit's centre to the next, before scaling.
constexpr float kDigitWidth = 46;
// The board's middle, in the owner's layer; the answers sit in a row under the sum.
constexpr float kBoardX = 384, kBoardY = 520;
}  // namespace

GrownUpsQuestion* GrownUpsQuestion::create() {
    return initialized(new (std::nothrow) GrownUpsQuestion());
}

bool GrownUpsQuestion::init() {
    if (!Node::init()) return false;
    setName("Question");
    setVisible(false);
    Question_Board = MemberSprite("Question_Board.png", "Question_Board");
    Question_Board->setPosition(kBoardX, kBoardY);
    addChild(Question_Board, 0);
    Question_Close = MemberSprite("Album_Close.png", "Question_Close");
    Question_Close->setPosition(kBoardX + 290, kBoardY + 230);
    Question_Close->setScale(0.8f);
    addChild(Question_Close, 2);
    for (size_t i = 0; i < Question_Answer.size(); ++i) {
        Sprite* answer =
            MemberSprite("Question_Answer.png", "Question_Answer" + std::to_string(i + 1));
        answer->setPosition(kBoardX - 225 + 150 * static_cast<float>(i), kBoardY - 120);
        addChild(answer, 1);
        Question_Answer[i] = answer;
    }
    return true;
}

// Digits are placed by their centres, so only the steps between them count: 63 at scale 0.9 starts
// 46 * 0.9 / 2 = 20.7 left of x, and its second digit lands 20.7 right of it.
void GrownUpsQuestion::Digits(Node& parent, int number, float x, float y, float scale) {
    const std::string text = std::to_string(number);
    float left = x - kDigitWidth * scale * static_cast<float>(text.size() - 1) / 2;
    for (char d : text) {
        Sprite* digit = Sprite::create(std::string("Question_") + d + ".png");
        digit->setPosition(left, y);
        digit->setScale(scale);
        parent.addChild(digit);
        left += kDigitWidth * scale;
    }
}

void GrownUpsQuestion::Ask(std::function<void()> pass) {
    pass_ = std::move(pass);
    a_ = static_cast<int>(Random32() % 7) + 3;
    b_ = static_cast<int>(Random32() % 7) + 3;
    const int right = a_ * b_;
    // The four numbers always differ, as a_ is at most 9 and so right + a_ never meets right + 10:
    // 7 x 8 gives 56, 63, 48 and 66.
    std::array<int, 4> answers{right, right + a_, right - b_, right + 10};
    for (size_t i = answers.size() - 1; i > 0; --i)
        std::swap(answers[i], answers[Random32() % (i + 1)]);

    if (Question_Sum) Question_Sum->removeFromParent();
    Question_Sum = Node::create();
    Question_Sum->setName("Question_Sum");
    addChild(Question_Sum, 1);
    const float y = kBoardY + 60;
    Digits(*Question_Sum, a_, kBoardX - 190, y, 1.3f);
    for (auto [file, x] : {std::pair{"Question_Times.png", -95.0f},
                           {"Question_Equals.png", 95.0f},
                           {"Question_Ask.png", 190.0f}}) {
        Sprite* sign = Sprite::create(file);
        sign->setPosition(kBoardX + x, y);
        Question_Sum->addChild(sign);
    }
    Digits(*Question_Sum, b_, kBoardX, y, 1.3f);
    for (size_t i = 0; i < answers.size(); ++i) {
        Sprite* answer = Question_Answer[i];
        // The answer sprites are reused for every question, so the last number's digits must go or
        // the new ones would be drawn over them.
        answer->removeAllChildren();
        answer->setTag(answers[i]);
        Size s = answer->contentSize();
        Digits(*answer, answers[i], s.width / 2, s.height / 2, 0.9f);
    }
    setTag(right);
    setVisible(true);
    engine::log("question: %d x %d", a_, b_);
}

void GrownUpsQuestion::Tap(Vec2 inParent) {
    if (!IsOpen()) return;
    // The tap comes in the owner's space but the controls are placed in this node's, so the point
    // goes through world space.
    Vec2 at = convertToNodeSpace(parent() ? parent()->convertToWorldSpace(inParent) : inParent);
    std::vector<const Node*> controls{Question_Close};
    for (Sprite* a : Question_Answer) controls.push_back(a);
    for (Sprite* a : Question_Answer) {
        if (InTouchArea(*a, controls, at)) {
            PlayEffect("tap.mp3");
            Answer(a->tag() == RightAnswer());
            return;
        }
    }
    if (InTouchArea(*Question_Close, controls, at)) {
        PlayEffect("tap.mp3");
        Close();
    }
}

void GrownUpsQuestion::Close() {
    if (!IsOpen()) return;
    engine::log("question: closed");
    setVisible(false);
    pass_ = nullptr;
}

void GrownUpsQuestion::Answer(bool right) {
    setVisible(false);
    // Moved out before it runs, so the callback may call Ask again without its new callback being
    // wiped afterwards.
    std::function<void()> pass = std::move(pass_);
    pass_ = nullptr;
    engine::log(right ? "question: passed" : "question: wrong answer");
    if (right && pass) pass();
}

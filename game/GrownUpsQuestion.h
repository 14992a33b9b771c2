#pragma once

#include <array>
#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The grown-ups' question before anything a child should not do alone (sharing a photo,
// deleting one): a product of two numbers from 3 to 9 with four numbered answers, drawn in
// pictures, a new one each time. Only the right answer goes on; a wrong one, the close button
// and the back key go back. Its owner hands it the taps and the back key while it is open.
class GrownUpsQuestion : public engine::Node {
public:
    static GrownUpsQuestion* create();
    bool init() override;

    void Ask(std::function<void()> pass);
    bool IsOpen() const { return isVisible(); }
    // A tap at a point of the owner's space (where it is added). Every tap is the question's
    // while it is open.
    void Tap(engine::Vec2 inParent);
    void Close();
    int RightAnswer() const { return a_ * b_; }

    engine::Sprite* Question_Board = nullptr;
    engine::Sprite* Question_Close = nullptr;
    std::array<engine::Sprite*, 4> Question_Answer{};

private:
    void Answer(bool right);
    // A number in digit pictures, centred at (x, y) of `parent`.
    void Digits(engine::Node& parent, int number, float x, float y, float scale);

    engine::Node* Question_Sum = nullptr;
    int a_ = 0, b_ = 0;
    std::function<void()> pass_;
};

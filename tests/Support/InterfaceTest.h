// Works the interface as a player does: through pointer, key and text events.
#pragma once

#include "Engine/Ui/Queries.h"
#include "Engine/Ui/Rect.h"
#include "Platform/Input.h"
#include "Support/EngineTest.h"

class InterfaceTest : public EngineTest {
protected:
    using EngineTest::EngineTest;
    using Phase = PointerEvent::Phase;

    static Vec2 MiddleOf(const Object& object) {
        return object.Require<Ui::Rect>().ScreenBox().Center();
    }

    // Any part of a label will do, so "Play" is also seen in "Player 2".
    static bool Sees(std::string_view text) {
        const std::vector<std::string> labels = Ui::VisibleLabels();
        return std::any_of(labels.begin(), labels.end(), [text](const std::string& label) {
            return label.find(text) != std::string::npos;
        });
    }

    // Each event gets a frame of its own, so the interface can react to a press before the release
    // arrives.
    void Send(const InputEvent& event) {
        Input::Feed(event);
        RunFrames();
    }

    void Touch(Phase phase, Vec2 point, int finger = 0) {
        Send(PointerEvent{finger, phase, point});
    }

    void TapAt(Vec2 point) {
        Touch(Phase::Down, point);
        Touch(Phase::Up, point);
    }

    // Scrolls the widget into view if need be.
    void Tap(std::string_view labelOrName) {
        // The target is looked up again after scrolling, because the widget has moved. It is
        // scrolled once only; if it is still not ready, the assertion leaves Tap without tapping,
        // but the test that called it goes on.
        Ui::Target target = Ui::FindTarget(labelOrName);
        if (target.state == Ui::Target::State::OutOfView) {
            Send(WheelEvent{target.point, target.notches});
            target = Ui::FindTarget(labelOrName);
        }
        ASSERT_EQ(target.state, Ui::Target::State::Ready) << labelOrName;
        TapAt(target.point);
    }

    // Five even moves, so a drag from 0 to 100 passes 20, 40, 60 and 80 and reaches 100 before the
    // finger lifts there.
    void Drag(Vec2 from, Vec2 to) {
        Touch(Phase::Down, from);
        for (int step = 1; step <= 5; ++step)
            Touch(Phase::Move, Lerp(from, to, float(step) / 5));
        Touch(Phase::Up, to);
    }

    void Press(Key key) {
        Send(KeyEvent{key, true});
        Send(KeyEvent{key, false});
    }

    // Destroyed before the engine, which belongs to the base class.
    Subscriber owner;
};

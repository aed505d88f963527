// A checkpoint's gate and the marker of its kind, and how they burst when it is taken.
#pragma once

#include "Engine/Scene/Object.h"

namespace Checkpoints {

class Checkpoint;

class CheckpointAnimation : public Component {
public:
    // A taken checkpoint is hidden at once, so the animation plays on a copy that `taken` makes.
    struct Marker {
        Ref<Object> object;
        Template taken;
    };

    struct Setup {
        // The last checkpoint of a course shows `finish` in place of `main`.
        Marker main, finish, teleport, transformation, random;
    };

    explicit CheckpointAnimation(Setup setup) : _markers(std::move(setup)) {}

    // Shows the marker of the checkpoint's kind, and whether it is the finish.
    void UpdateType();
    void OnTake();

private:
    void OnFirstFrame() override;

    const Marker& RingMarker() const;
    const Marker* KindMarker() const;
    static void ActivateAnimation(const Marker& marker);

    Setup _markers;
};

// Destroys its object after a while.
class CheckpointDelete : public Component {
public:
    void Delete(float seconds) { Start(DeleteAfter(seconds)); }

private:
    Routine DeleteAfter(float seconds);
};

} // namespace Checkpoints

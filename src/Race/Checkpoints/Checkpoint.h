// A gate that the local player's car must drive through.
#pragma once

#include "Engine/Scene/Object.h"

namespace Checkpoints {

class Checkpoint : public Component {
public:
    // Takes the next place in the race order. One that nobody adds does so on its first frame.
    void Add();

    int Index() const { return _index; }
    bool IsLast() const;

private:
    friend class CheckpointManager;

    void OnFirstFrame() override;
    void OnDestroy() override;

    int _index = 0;
    bool _added = false;
};

} // namespace Checkpoints

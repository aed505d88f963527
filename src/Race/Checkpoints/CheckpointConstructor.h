// In the editor: shows a checkpoint's number in the race order, in the WorldLabel on its object.
#pragma once

#include "Engine/Scene/Object.h"

namespace MapElements {

class CheckpointConstructor : public Component {
    void OnFirstFrame() override;

    void ShowNumber() const;
};

} // namespace MapElements

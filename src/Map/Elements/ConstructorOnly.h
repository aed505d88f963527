// Tells whether the map editor is at work. As a component it marks an editing aid, and destroys its
// object anywhere else.
#pragma once

#include "Map/Elements/ConstructorManager.h"

namespace MapConstructor {

class ConstructorOnly : public Component {
public:
    // Set by the editor for the length of a test drive.
    static inline bool isTesting = false;

    static bool IsInConstructor() {
        return ConstructorManager::Instance && ConstructorManager::Instance->IsInConstructor();
    }
    // The map is being edited, and not driven.
    static bool IsInGameplay() { return IsInConstructor() && !isTesting; }

private:
    void OnFirstFrame() override {
        if (!IsInGameplay())
            GetObject().Destroy();
    }
};

} // namespace MapConstructor

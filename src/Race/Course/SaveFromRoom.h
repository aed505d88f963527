// Lets a player keep the room's custom map. Its object is hidden in a room without one.
#pragma once

#include "Engine/Scene/Component.h"

class SaveFromRoom : public Component {
public:
    // Into the library, under a name that is free.
    void SaveFile();

private:
    void OnFirstFrame() override;
};

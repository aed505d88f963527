#include "Content/Content.h"

#include "Content/Cars/Cars.h"
#include "Content/Sounds/Sounds.h"

void RegisterContent() {
    RegisterSounds();
    RegisterCars();
}

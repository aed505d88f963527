#include "Content/Content.h"

#include "Content/Cars/Cars.h"
#include "Content/GlobalShaders.h"
#include "Content/Sounds/Sounds.h"

void RegisterContent() {
    RegisterGlobalShaders();
    RegisterSounds();
    RegisterCars();
}

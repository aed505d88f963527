#include "Content/Scenes/Services.h"

#include "Engine/Scene/Object.h"

void PlaceServices() {}

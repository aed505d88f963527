// The curtain that sweeps over the screen while a scene loads.
#pragma once

class Object;

// The scene loader, with its curtain.
void BuildSceneLoader(Object& object);

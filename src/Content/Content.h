// Everything the game is made of, under its asset keys.
#pragma once

// Cheap: nothing is built until it is first asked for.
void RegisterContent();

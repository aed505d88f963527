// The services that last for the whole run.
#pragma once

// Placed by the first scene.
void PlaceServices();

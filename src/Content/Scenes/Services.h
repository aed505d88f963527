// The services that last for the whole run.
#pragma once

class FinishedAuth;

// Placed by the first scene.
void PlaceServices();

// So is this: the sign-in and what else must be over before the menu, and the services that start
// once it is.
FinishedAuth& PlaceStartGate();

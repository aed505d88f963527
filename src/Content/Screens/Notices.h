// The message box and the toast, which stay through every scene.
#pragma once

class Object;

void BuildPopup(Object& service);
void BuildToast(Object& service);

// Asks whether to leave the game, and leaves it on a yes. Escape says no.
void AskToQuit();

// The room's chat, for the lobby and for every HUD.
#pragma once

class Object;
struct Hud;

// Puts the button into `buttons`, and the window into `area` at its top right. Adds nothing in an
// offline room.
void AddChat(Object& buttons, Object& area);
void AddChat(const Hud& hud);

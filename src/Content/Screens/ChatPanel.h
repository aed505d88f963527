// The room's chat, for the lobby and for every HUD.
#pragma once

class Object;
struct Hud;

// Puts the button into `buttons`, and the window into `area` at its top right. Adds nothing in an
// offline room. Where nothing is driven, the field keeps its focus after a message is sent.
void AddChat(Object& buttons, Object& area, bool keepsFocus = false);
void AddChat(const Hud& hud);

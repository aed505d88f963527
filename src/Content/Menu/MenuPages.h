// The pieces of the main menu, and the place that it is set in.
#pragma once

#include "Content/Screens/Theme.h"

// The stand, and the sky and the track around it.
void BuildMenuSet(Object& set);

// A screen whose column of large buttons stands at the left, clear of the car.
struct ModeScreen {
    Object& root;
    Theme::Widget<> header; // a row along the top
    Theme::Widget<> buttons;
};

ModeScreen AddModeScreen(std::string name, Object& parent);

// Pressing the button hides one screen and shows the other.
Theme::Widget<Ui::Button> Leads(Theme::Widget<Ui::Button> button, Object& from, Object& to);

enum class Needs { Nothing, Server };

// Off, and saying why, while it lacks what it needs or this version is not allowed.
Theme::Widget<Ui::Button> AddModeButton(Object& parent, std::string_view icon,
                                        const std::string& key, Needs needs,
                                        Theme::Style style = Theme::Style::Secondary);

// Everything behind "Play", with the MenuManager. Returns its first screen, hidden.
Object& AddPlayPages(Object& parent, Object& home);

// Shows `next` once the player has a nickname.
void AddNicknameScreen(Object& parent, Object& next);
void AddNicknameField(Object& row);

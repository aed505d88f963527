// A hue ring around a square of shades, over three number fields.
#pragma once

#include "Content/Screens/Widget.h"
#include "Tuning/ColorSelector/ColorSelectorController.h"

// Its ring and its square are named `name` + " hue" and `name` + " shade", and its fields `name` +
// " R" and so on. A `caption` goes above it.
Theme::Widget<ColorSelector::ColorSelectorController>
AddColorPicker(Object& parent, const std::string& name, std::string caption = {});

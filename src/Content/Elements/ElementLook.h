// The colours of map elements, and the models that all elements of a type share.
#pragma once

#include "Content/Track/TrackBuilder.h"
#include "Map/Elements/MaterialsSet.h"

// Positions in the palette. Maps store them: new colours go at the end.
enum class Hue { Orange, Red, Yellow, Green, Cyan, Blue, Violet, Pink, Lime, White, Grey, Black };

MapConstructor::Elements::MaterialsSetPtr ElementPalette();

// Describes a model to a builder.
using Shape = std::function<void(TrackBuilder&)>;

// Built when its key is first asked for.
const TrackModel& SharedModel(const std::string& key, const Shape& shape);

// Lets the editor select something that has nothing solid to tap. Does nothing in a race.
void AddPickBox(class Object& object, Vec3 size, Vec3 center);

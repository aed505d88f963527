// The city at night, and the parts that it is put together from.
#pragma once

#include "Content/City/CityBuilder.h"

void BuildCity(Object& root);

// Asphalt, road markings, the wall around the city and the skyline beyond it.
void AddStreets(CityBuilder& city);
// Whatever the plan has there, with its pavement and street lamps.
void AddBlock(CityBuilder& city, IVec2 block);
// The ramps, the flyover and the loop.
void AddCityStunts(CityBuilder& city);

// Its arm reaches along the pose's +z.
void AddStreetLamp(CityBuilder& city, const Pose& foot);

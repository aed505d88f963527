// Reading the tables in assets/cars. Both throw on what they cannot read.
#pragma once

#include "Core/Color.h"
#include "Core/Json.h"

Json ReadCarTable(const std::string& name);
Color ReadColor(const Json& text);

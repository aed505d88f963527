// Everything that can be placed in a custom map.
#pragma once

// Registers each element's template, the ElementsIcons that lists them, and the palette's groups.
void RegisterElements();

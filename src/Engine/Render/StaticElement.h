// Marks an object whose renderers, and those below it, stand still and may be batched.
#pragma once

#include "Engine/Scene/Component.h"

namespace StaticBatching {

class StaticElement : public Component {};

} // namespace StaticBatching

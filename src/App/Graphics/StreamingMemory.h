// Sizes the texture budget to the device.
#pragma once

namespace StreamingMemory {

// Once, at launch. Sets the budget now, and again whenever a quality change has reset it.
void Install(int graphicsMemoryMb);

} // namespace StreamingMemory

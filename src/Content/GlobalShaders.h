// The kinds of surface that nearly every scene shows, for warming their shaders up.
#pragma once

void RegisterGlobalShaders();

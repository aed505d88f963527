#include "Content/Content.h"

void RegisterContent() {}

// The message box and the toast, which stay through every scene.
#pragma once

class Object;

void BuildPopup(Object& service);
void BuildToast(Object& service);

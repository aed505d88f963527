#include "Content/Scenes/Services.h"

#include "App/Interface/DeviceChange.h"
#include "Content/Screens/Notices.h"

void PlaceServices() {
    Object::Create("DeviceChange").Add<DeviceChange>();
    Object::Create("Popup", BuildPopup);
    Object::Create("Toast", BuildToast);
}

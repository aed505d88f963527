// Contacts of a body, a compound of its fixtures, with another body or a lone shape. Bullet's own
// searches of the bodies' trees cost more than the few fixtures of a car, and work out boxes for
// pairs of fixtures that the layers keep apart.
#pragma once

class btCollisionDispatcher;

void RegisterBodyContacts(btCollisionDispatcher& dispatcher);

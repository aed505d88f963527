// Contacts between two bodies, each a compound of its fixtures. Bullet's own search of both trees
// costs more than the few fixtures of a car, most of which never meet one of another car.
#pragma once

class btCollisionDispatcher;

void RegisterBodyContacts(btCollisionDispatcher& dispatcher);

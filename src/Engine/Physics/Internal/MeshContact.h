// Contacts between a convex shape and a mesh. Bullet's own meet each triangle as a lone, two-sided
// plate, so they find edges where the surface has none and hold on to a body from inside a slab.
// These know a facet's front from its back, and a seam from an edge.
#pragma once

class btCollisionDispatcher;

void RegisterMeshContacts(btCollisionDispatcher& dispatcher);

/*
 * Contacts and overlaps pile up in maps keyed by fixture ids until Deliver hands them out. Deliver
 * takes the maps away before it calls a listener, so anything noted meanwhile waits for the next
 * delivery. The pairs of the previous delivery are kept, and tell a new touch from one that goes
 * on.
 */
#include "Engine/Physics/Internal/Touches.h"

#include "Core/Log.h"
#include "Engine/Physics/Internal/Body.h"
#include "Engine/Scene/Object.h"

#include <typeinfo>
#include <unordered_map>

namespace {

constexpr size_t MAX_CONTACTS = 8;

Vec3 VelocityAt(const Fixture& fixture, Vec3 point) {
    return fixture.GetBody() ? fixture.GetBody()->owner.VelocityAt(point) : Vec3(0);
}

// A cast across the hierarchy costs more than the rest of a delivery, and most components hear
// nothing, so each type is asked once.
template <class Listener>
Listener* AsListener(Component& component) {
    // One table per Listener type, keyed by the component's dynamic type. A deaf type costs a
    // lookup, a hearing one still needs its cast.
    static std::unordered_map<const std::type_info*, bool> hears;
    const auto [known, isNew] = hears.try_emplace(&typeid(component), false);
    if (isNew)
        known->second = dynamic_cast<Listener*>(&component) != nullptr;
    return known->second ? dynamic_cast<Listener*>(&component) : nullptr;
}

// Tells the collider's own object first, then its body's object. The two are compared so that
// listeners are not told twice when both sit on one object.
template <class Listener, class Call>
void Tell(const Collider& collider, const Call& call) {
    const auto tellOn = [&](const Object& object) {
        // By index: a listener may add components.
        for (size_t i = 0; i < object.Components().size() && !object.IsDoomed(); ++i) {
            Component& component = *object.Components()[i];
            if (auto* listener = AsListener<Listener>(component); listener && component.IsLive())
                Log::Guard("a contact listener", [&] { call(*listener); });
        }
    };
    tellOn(collider.GetObject());
    if (const Rigidbody* body = collider.Body();
        body && &body->GetObject() != &collider.GetObject())
        tellOn(body->GetObject());
}

} // namespace

void Touches::NoteContact(const Fixture& first, const Fixture& second, const Contact& contact) {
    // Both orders of a pair must share one entry: ids (7, 3) are noted as (3, 7), with the normal
    // turned round to match.
    if (first.id > second.id)
        return NoteContact(second, first, {contact.point, -contact.normal});
    Touch& touch = _collisions[{first.id, second.id}];
    // No contacts means that the lookup has just created the entry. The velocity is therefore that
    // of the first contact, and later ones leave it alone.
    if (touch.contacts.empty())
        touch = {first.collider, second.collider,
                 VelocityAt(second, contact.point) - VelocityAt(first, contact.point)};
    if (touch.contacts.size() < MAX_CONTACTS)
        touch.contacts.push_back(contact);
}

void Touches::NoteOverlap(const Fixture& trigger, const Fixture& other) {
    _overlaps[{trigger.id, other.id}] = {trigger.collider, other.collider};
}

void Touches::Deliver() {
    auto collisions = std::exchange(_collisions, {});
    const auto overlaps = std::exchange(_overlaps, {});
    const std::set<Pair> earlier = std::exchange(_lastPairs, {});

    for (const auto& [pair, overlap] : overlaps) {
        // Noted even if nobody is told, and compared with `earlier` alone. An overlap in three
        // deliveries running is announced once; after a delivery without it, it counts as new.
        _lastPairs.insert(pair);
        Collider &trigger = *overlap.first, &other = *overlap.second;
        if (earlier.contains(pair) || !trigger.IsLive() || !other.IsLive())
            continue;
        Tell<TriggerListener>(trigger, [&](auto& listener) { listener.OnTriggerEntered(other); });
        Tell<TriggerListener>(other, [&](auto& listener) { listener.OnTriggerEntered(trigger); });
    }
    for (auto& [pair, touch] : collisions) {
        _lastPairs.insert(pair);
        Report(touch, !earlier.contains(pair));
    }
}

void Touches::Report(Touch& touch, bool began) {
    const auto tell = [&](Collider& own, Collider& other, Vec3 relativeVelocity) {
        const Collision collision{own, other, other.Body(), relativeVelocity, touch.contacts};
        Tell<CollisionListener>(own, [&](CollisionListener& listener) {
            began ? listener.OnCollisionBegan(collision) : listener.OnCollisionHeld(collision);
        });
    };
    // Each side gets the collision from its own view. The normals are flipped in place between the
    // two calls, so this order matters: (0, 1, 0) for the first is (0, -1, 0) for the second.
    tell(*touch.first, *touch.second, touch.relativeVelocity);
    for (Contact& contact : touch.contacts)
        contact.normal = -contact.normal;
    tell(*touch.second, *touch.first, -touch.relativeVelocity);
}

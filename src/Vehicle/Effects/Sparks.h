// Sparks where the body strikes or scrapes something.
#pragma once

#include "Engine/Physics/Contacts.h"
#include "Engine/Render/ParticleEmitter.h"

// Both collision callbacks lead to Strike and differ only in the size of the burst: a held contact
// can report again and again, so it gets far fewer sparks. The body and emitter are kept by
// reference and must outlive this component.
class Sparks : public Component, public CollisionListener {
public:
    Sparks(const Rigidbody& body, ParticleEmitter& emitter) : _body(body), _emitter(emitter) {}

private:
    void OnCreate() override;
    void OnCollisionBegan(const Collision& collision) override { Strike(collision, 16); }
    void OnCollisionHeld(const Collision& collision) override { Strike(collision, 3); }
    void Strike(const Collision& collision, int mostSparks);

    const Rigidbody& _body;
    ParticleEmitter& _emitter;
};

/*
 * Keeps a Bullet rigid body, the scene object and the body's fixtures in agreement. `_pose` is the
 * object's origin, and Place turns it into Bullet's centre-of-mass transform. Moves by hand and
 * changed fixtures merely set flags, which CurrentPose and ApplyPendingChanges act on later. A
 * step then runs BeginStep, LookAround, BeginSubstep and EndSubstep for every sub-step, and
 * EndStep, which shows the result on the object.
 */
#include "Engine/Physics/Internal/Body.h"

#include "Engine/Physics/Internal/Simulation.h"
#include "Engine/Scene/Object.h"

namespace {

// Keeps a step's search for neighbours, and every number derived from a speed, within reason.
constexpr float MAX_SPEED = 300;
constexpr float MAX_SPIN = 14; // radians per second
// For turning and for changes of velocity within the step.
constexpr float SURROUNDINGS_MARGIN = 0.3f;
// The ball that may never enter a surface, as a share of the body's least half-width.
constexpr float CORE_SHARE = 0.6f;
// With less travel than this in a sub-step the core check is skipped, which also keeps its
// division by the travel away from zero.
constexpr float STILL = 1e-3f;

// At a share of 1 or more the target comes back untouched, so rounding cannot leave a body just
// short of its goal.
Pose Between(const Pose& from, const Pose& to, float t) {
    if (t >= 1)
        return to;
    return {Lerp(from.position, to.position, t),
            from.rotation == to.rotation ? to.rotation : glm::slerp(from.rotation, to.rotation, t)};
}

float Volume(const Bounds& box) {
    return box.Size().x * box.Size().y * box.Size().z;
}

} // namespace

Body::Body(Rigidbody& owner, const Rigidbody::Setup& setup)
    : owner(owner), bullet(0, nullptr, &_shape), interpolated(setup.interpolated),
      _mass(setup.mass), _kinematic(setup.kinematic) {
    // Body::Of reads this pointer back, so it must stay a Body.
    bullet.setUserPointer(this);
    // Gravity is added ahead of the actions, so that tyres can hold a car still on a slope.
    bullet.setFlags(BT_DISABLE_WORLD_GRAVITY);
    ApplyMass();
}

Body::~Body() {
    Leave();
}

void Body::Enter() {
    // The pose kept from before may be out of date, so the next CurrentPose reads the object's
    // afresh.
    _entered = _objectMoved = true;
    Simulation::Get().Add(*this);
}

void Body::Leave() {
    // Detach calls back into Remove, which erases the fixture from this list and so ends the loop.
    // It runs while `_entered` still holds, because DropContacts does nothing after that.
    while (!_fixtures.empty())
        _fixtures.back()->Detach();
    // The exchange lets the destructor call Leave again after an explicit one without a second
    // removal.
    if (std::exchange(_entered, false))
        Simulation::Get().Remove(*this);
    _objectMoved = true;
}

void Body::Add(Fixture& fixture) {
    _fixtures.push_back(&fixture);
    // The compound gets the new child in RebuildShape, so several fixtures added between two steps
    // cost one rebuild.
    _shapeIsStale = true;
}

void Body::Remove(Fixture& fixture) {
    DropContacts();
    // This cannot wait for the rebuild: the compound holds a bare pointer, and the fixture may
    // replace or destroy its shape as soon as it is detached.
    _shape.removeChildShape(fixture.Shape());
    std::erase(_fixtures, &fixture);
    _shapeIsStale = true;
}

void Body::SetMassDistribution(float mass, Vec3 centerOfMass, Vec3 inertia) {
    _mass = mass;
    _centerOfMass = centerOfMass;
    _inertia = inertia;
    // From here on RebuildShape no longer derives the centre and inertia from the bounds. The
    // shape is stale because its children are placed relative to the centre of mass.
    _massIsGiven = _shapeIsStale = true;
    ApplyMass();
    // The origin stays where it is, but Bullet's transform has to move to the new centre.
    Place(_pose);
}

btVector3 Body::Arm(Vec3 point) {
    // Called for its side effect: a move by hand must reach Bullet's transform before the centre
    // is read from it.
    CurrentPose();
    return ToBullet(point) - bullet.getCenterOfMassPosition();
}

void Body::SetKinematic(bool kinematic) {
    if (std::exchange(_kinematic, kinematic) == kinematic)
        return;
    _goal.reset();
    ApplyMass();
    // Bullet sorts a body by its collision flags when it is added to the world, so a change of
    // kind has to go through insertion again.
    if (_entered)
        Simulation::Get().Reinsert(*this);
}

void Body::SetConstraints(Freeze constraints) {
    _constraints = constraints;
    // A factor of 0 stops Bullet from changing that part of the velocity. Freezing PositionY alone
    // gives linear factors of 1, 0, 1. Rotation is frozen about all three axes or none.
    const auto freedom = [&](Freeze part) {
        return uint8_t(constraints) & uint8_t(part) ? 0.f : 1;
    };
    bullet.setLinearFactor(
        {freedom(Freeze::PositionX), freedom(Freeze::PositionY), freedom(Freeze::PositionZ)});
    bullet.setAngularFactor(freedom(Freeze::Rotation));
    owner.SetVelocity(owner.Velocity());
    owner.SetAngularVelocity(owner.AngularVelocity());
}

void Body::SetExcludedLayers(LayerMask layers) {
    // Contacts found under the old mask would otherwise outlast it.
    if (std::exchange(_excluded, layers) != layers)
        DropContacts();
}

const Pose& Body::CurrentPose() {
    if (_objectMoved) {
        // Outside the simulation nothing reports the object's moves, so it is asked every time.
        _objectMoved = !_entered;
        const Pose pose = owner.GetObject().WorldPose();
        // A pose that is not finite is ignored, and the body stays where it last was.
        if (IsFinite(pose.position) && IsFinite(pose.rotation))
            Place({pose.position, glm::normalize(pose.rotation)});
        // A move by hand is a jump. With both poses equal, ShowPose does not sweep the object
        // across from its old place, and a goal set before the jump is dropped.
        _previousPose = _stepEnd = _pose;
        _goal.reset();
        if (_entered)
            Simulation::Get().UpdateBounds(*this);
    }
    return _pose;
}

void Body::Correct(const Pose& pose) {
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation))
        return;
    if (!_entered)
        return owner.GetObject().SetWorldPose(pose);
    // The object itself is not touched here; it follows at the next ShowPose. Velocities are kept.
    Place({pose.position, glm::normalize(pose.rotation)});
    Simulation::Get().UpdateBounds(*this);
}

Pose Body::Goal() {
    // CurrentPose comes first because it may clear `_goal` after a move by hand.
    const Pose current = CurrentPose();
    return _goal.value_or(current);
}

// A dynamic body jumps at once. A kinematic one travels there during the next step, and the last
// goal set before it counts.
void Body::SetGoal(const Pose& pose) {
    if (!_kinematic)
        Correct(pose);
    else if (IsFinite(pose.position) && IsFinite(pose.rotation))
        _goal = {pose.position, glm::normalize(pose.rotation)};
}

void Body::NoteObjectMoved() {
    // ShowPose moves the object too. Without this test every shown pose would come back as a move
    // by hand.
    _objectMoved |= !_showingPose;
}

void Body::ShowPose(float fraction) {
    // A move by hand that has not been taken in yet must not be overwritten.
    if (_objectMoved)
        return;
    _showingPose = true;
    owner.GetObject().SetWorldPose(Between(_previousPose, _stepEnd, fraction));
    _showingPose = false;
}

void Body::ApplyPendingChanges() {
    CurrentPose();
    if (std::exchange(_shapeIsStale, false))
        RebuildShape();
}

void Body::BeginStep(float seconds) {
    _stepStart = _pose;
    _trail.clear();
    if (!_kinematic) {
        owner.SetVelocity(ClampLength(owner.Velocity(), MAX_SPEED));
        owner.SetAngularVelocity(ClampLength(owner.AngularVelocity(), MAX_SPIN));
        return;
    }
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    if (_goal) {
        Quat turn = _goal->rotation * glm::conjugate(_pose.rotation);
        // A quaternion and its negative are the same rotation, but a negative w describes the long
        // way round. A turn of 350 degrees has w near -0.996; negated, it becomes 10 degrees the
        // other way.
        turn = turn.w < 0 ? -turn : turn;
        const Vec3 axis(turn.x, turn.y, turn.z);
        const float sine = glm::length(axis);
        // The angle is 2 * atan2(sine, w), and dividing by the sine makes the axis a unit one. A
        // quarter turn in 0.02 s is 1.571 radians, or 78.5 a second. Without a turn there is no
        // axis to divide by.
        if (sine > 0)
            angular = ToBullet(axis * (2 * std::atan2(sine, turn.w) / (sine * seconds)));
        // Measured at the centre of mass, where Bullet keeps linear velocity; a turn about the
        // origin moves that point as well.
        linear = ToBullet((*_goal * _centerOfMass - _pose * _centerOfMass) / seconds);
    }
    bullet.setLinearVelocity(linear);
    bullet.setAngularVelocity(angular);
    bullet.forceActivationState(_goal ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void Body::LookAround(float seconds) {
    Bounds local = _core;
    local.Enclose(reach);
    if (_kinematic || local.IsEmpty())
        return;
    Bounds box = local.Transformed(_pose.Matrix());
    const Vec3 travel = owner.Velocity() * seconds;
    // Covers the way ahead at the present velocity. At a speed of 100 and a step of 0.02 s the box
    // stretches by 2 along it, before the margin.
    box.Enclose(Bounds{box.min + travel, box.max + travel});
    _near.Gather(*this, Inflated(box, SURROUNDINGS_MARGIN), seconds);
}

void Body::BeginSubstep(float seconds, float progress) {
    if (_kinematic) {
        // Interpolated from the start of the step rather than from the last sub-step, so errors do
        // not add up and a progress of 1 lands exactly on the goal.
        if (_goal)
            Place(Between(_stepStart, *_goal, progress));
        return;
    }
    owner.AddVelocity(Physics::GRAVITY * seconds);
    if (action)
        action->OnSubstep(seconds);
}

void Body::EndSubstep() {
    if (!_kinematic) {
        // Stepping back by the centre of mass turns Bullet's transform into the origin's pose.
        const Pose before =
            std::exchange(_pose, FromBullet(bullet.getWorldTransform()) * Pose{-_centerOfMass});
        KeepCoreOutside(before);
    }
    // A kinematic body without a goal records a single pose, as it stands still throughout the
    // step.
    if (!_kinematic || _goal || _trail.empty())
        _trail.push_back(_pose);
}

void Body::EndStep() {
    _goal.reset();
    _near.Clear();
    // ShowPose blends between these two, so they move on together, once a step.
    _previousPose = std::exchange(_stepEnd, _pose);
    ShowPose(1);
}

Bounds Body::SweptBounds() const {
    Bounds swept = _bounds.Transformed(_pose.Matrix());
    swept.Enclose(_bounds.Transformed(_stepStart.Matrix()));
    return swept;
}

void Body::Place(const Pose& pose) {
    _pose = pose;
    const btTransform transform = ToBullet(pose * Pose{_centerOfMass});
    bullet.setCenterOfMassTransform(transform);
    // For a kinematic body Bullet's setter leaves the former transform here, so it is overwritten
    // to match.
    bullet.setInterpolationWorldTransform(transform);
}

void Body::RebuildShape() {
    DropContacts();
    _bounds = _core = {};
    for (const Fixture* fixture : _fixtures) {
        const Bounds box = BoundsOf(*fixture->Shape(), fixture->Placement());
        _bounds.Enclose(box);
        // The core is the largest box, by volume, among fixtures that meet the Default layer.
        if (LayersMetBy(fixture->GetLayer()).Has(Layer::Default) && Volume(box) > Volume(_core))
            _core = box;
    }
    if (!_massIsGiven && !_bounds.IsEmpty()) {
        const Vec3 square = _bounds.Size() * _bounds.Size();
        _centerOfMass = _bounds.Center();
        // The inertia of a solid box. Mass 12 and size 2, 1, 4 give squares 4, 1, 16 with sum 21,
        // hence 17, 20, 5.
        _inertia = _mass / 12 * (Vec3(square.x + square.y + square.z) - square);
        ApplyMass();
    }
    while (_shape.getNumChildShapes() > 0)
        _shape.removeChildShapeByIndex(0);
    // The children are set relative to the centre of mass, so this has to follow its calculation
    // above.
    for (const Fixture* fixture : _fixtures)
        _shape.addChildShape(ToBullet(Pose{-_centerOfMass} * fixture->Placement()),
                             fixture->Shape());
    _shape.recalculateLocalAabb();
    Place(_pose);
    Simulation::Get().UpdateBounds(*this);
}

void Body::ApplyMass() {
    bullet.setMassProps(_kinematic ? 0 : _mass, ToBullet(_kinematic ? Vec3(0) : _inertia));
    bullet.updateInertiaTensor();
    // Must come after setMassProps, which marks a body of mass 0 as static; assigning the flags
    // whole replaces that mark with the kinematic one.
    bullet.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                             (_kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
    bullet.forceActivationState(DISABLE_DEACTIVATION);
}

void Body::DropContacts() {
    if (_entered)
        Simulation::Get().DropContacts(bullet);
}

// A fast body could cross a thin slab between two looks at its contacts. Its core is held back at
// the surface instead, with its speed intact, and the next sub-step's contacts do the rest.
void Body::KeepCoreOutside(const Pose& before) {
    if (_core.IsEmpty())
        return;
    const Vec3 half = _core.Extents();
    const float radius = CORE_SHARE * std::min({half.x, half.y, half.z});
    const Vec3 from = before * _core.Center(), to = _pose * _core.Center();
    const float travel = glm::distance(from, to);
    if (travel < STILL)
        return;
    // The ray runs one radius past the centre's end point, so that a surface touched by the front
    // of the ball is found too.
    if (const auto hit = _near.Raycast({from, (to - from) / travel}, travel + radius)) {
        // How far the ball reaches behind the surface. With radius 0.3 and the centre ending 0.5
        // below a floor, the depth is 0.8, and lifting the body by that leaves the centre 0.3
        // above it.
        const float depth = radius - glm::dot(to - hit->point, hit->normal);
        if (depth > 0)
            Place({_pose.position + hit->normal * depth, _pose.rotation});
    }
}

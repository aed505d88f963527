#include "Vehicle/Effects/TyreTrail.h"

#include "Vehicle/VehicleHooks.h"
#include "Vehicle/VehicleSettings.h"
#include "Vehicle/Wheel.h"

namespace {

constexpr float SMOKE_FROM = 0.25f;
constexpr float SMOKE_RATE = 36;
// Smoke is dragged along a little, or at speed it would be behind the camera before it is seen.
constexpr float SMOKE_CARRY = 0.55f;
constexpr float MARK_FROM = 0.15f;
constexpr float SHORTEST_MARK = 0.4f;
constexpr float LONGEST_MARK = 8; // anything longer was a teleport
constexpr float MARK_LIFT = 0.02f;

} // namespace

void TyreTrail::OnCreate() {
    _smoke.emitting = false;
    DetailGroups::AddObject(DetailGroups::NEAR, _smoke.GetObject());
}

void TyreTrail::OnFrame() {
    const float skid = _wheel.Skid();
    _smoke.emitting = VehicleSettings::smoke && skid > SMOKE_FROM;
    if (_smoke.emitting) {
        _smoke.setup.rate = SMOKE_RATE * skid;
        _smoke.inheritedVelocity = GetObject().GetInParents<Rigidbody>()->Velocity() * SMOKE_CARRY;
    }
    if (skid > MARK_FROM && _wheel.leavesSkidMarks && _wheel.GetGround().isStatic)
        LeaveRubber(skid);
    else
        _lastEdge.reset();
}

void TyreTrail::LeaveRubber(float skid) {
    // Under the wheel as it is shown, which is up to a step behind the one that is simulated.
    const Wheel::Ground& ground = _wheel.GetGround();
    const Vec3 center = ground.point + ground.normal * MARK_LIFT +
                        ProjectOnPlane(GetObject().Position() - ground.point, ground.normal);
    const float length = _lastEdge ? glm::distance(center, _lastEdge->center) : 0;
    if (!_lastEdge || length > LONGEST_MARK) {
        _lastEdge = {center, Vec3(0), 0};
    } else if (length >= SHORTEST_MARK) {
        const Vec3 across = Normalized(glm::cross(ground.normal, center - _lastEdge->center));
        const SkidMarks::Edge edge{center, across * (_tyreWidth * _wheel.widthScale / 2), skid};
        if (_lastEdge->strength == 0)
            _lastEdge->halfWidth = edge.halfWidth;
        SkidMarks::OfScene().Add(*_lastEdge, edge);
        _lastEdge = edge;
    }
}

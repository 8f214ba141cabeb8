/*
 * Stores position, rotation and scale relative to the parent and works out world values by walking
 * up the parent chain on each call, so no cached world state can go stale. World setters go the
 * other way: they convert the value into the parent's space and store the local result. The owning
 * pointer of an object sits in its parent's child list or in one of the world's two root lists,
 * and changing the sibling order moves that pointer within its list.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/detail/World.h"

namespace Engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr double kRadToDeg = 57.29577951308232;

// An axis scaled to zero cannot be inverted, so it gives 0 instead of infinity or NaN: {6, 4, 1}
// by {2, 0, 1} is {3, 0, 1}.
float3 SafeDivide(float3 a, float3 b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

float WrapDegrees(double deg) {
    double d = std::fmod(deg, 360.0);
    // fmod keeps the sign, so a negative angle needs one turn added: -90 becomes 270.
    if (d < 0.0)
        d += 360.0;
    float f = static_cast<float>(d);
    // A tiny negative angle ends just under 360 as a double but rounds up to 360 as a float;
    // returning 0 keeps the range [0, 360).
    return f >= 360.0f ? 0.0f : f;
}

} // namespace

quaternion EulerDegreesToQuaternion(float3 degrees) {
    return quaternion::EulerZXY(degrees * kDegToRad);
}

float3 QuaternionToEulerDegrees(quaternion q) {
    // Rotation matrix of q = Ry * Rx * Rz: m12 = -sin(x), m02/m22 give y, m10/m11 give z.
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double m12 = 2.0 * (y * z - w * x);
    const double m02 = 2.0 * (x * z + w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    double ex, ey, ez;
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    const double s = std::clamp(-m12, -1.0, 1.0);
    // The limit lies about 0.06 degrees from the pole. Closer in, both arguments of each atan2
    // below shrink towards zero and the angles become noise.
    if (std::fabs(s) < 0.9999995) {
        ex = std::asin(s);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        const double m20 = 2.0 * (x * z - w * y);
        const double m00 = 1.0 - 2.0 * (y * y + z * z);
        ex = s > 0.0 ? 1.5707963267948966 : -1.5707963267948966;
        // With z taken as 0 the matrix has m20 = -sin(y) and m00 = cos(y), which gives the whole
        // turn.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Transform::~Transform() = default;

float3 Transform::localEulerAngles() const {
    return QuaternionToEulerDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(float3 degrees) {
    localRotation_ = EulerDegreesToQuaternion(degrees);
}

float3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(float3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

quaternion Transform::rotation() const {
    // The parent stands on the left, so the local rotation is applied first.
    return parent_ ? mul(parent_->rotation(), localRotation_) : localRotation_;
}

void Transform::SetRotation(quaternion q) {
    // Solves world = parent * local for local; the conjugate is the inverse only for unit
    // quaternions.
    localRotation_ = parent_ ? mul(conjugate(parent_->rotation()), q) : q;
}

float3 Transform::eulerAngles() const {
    return QuaternionToEulerDegrees(rotation());
}
void Transform::SetEulerAngles(float3 degrees) {
    SetRotation(EulerDegreesToQuaternion(degrees));
}

float3 Transform::lossyScale() const {
    // A product per axis. Under a rotated parent with uneven scale the true result is skewed,
    // which three factors cannot express.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(float3 eulerDegrees, Space relativeTo) {
    const quaternion q = EulerDegreesToQuaternion(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        localRotation_ = mul(localRotation_, q);
    else
        SetRotation(mul(q, rotation()));
}

void Transform::RotateAround(float3 point, float3 axis, float angleDegrees) {
    const float len = std::sqrt(dot(axis, axis));
    // An axis of zero, NaN or infinite length has no direction, so the call leaves the transform
    // as it was.
    if (!(len > 0.0f) || !std::isfinite(len) || !std::isfinite(angleDegrees))
        return;
    const float3 n = axis * (1.0f / len);
    // A quaternion holds half the angle: for 90 degrees both s and c are about 0.7071.
    const float half = angleDegrees * kDegToRad * 0.5f;
    const float s = static_cast<float>(std::sin(static_cast<double>(half)));
    const float c = static_cast<float>(std::cos(static_cast<double>(half)));
    const quaternion q{n.x * s, n.y * s, n.z * s, c};
    SetPosition(point + rotate(q, position() - point));
    // Normalizing keeps rounding errors from building up when this is called frame after frame.
    SetRotation(normalize(mul(q, rotation())));
}

float3 Transform::TransformPoint(float3 p) const {
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in reverse. With scale
    // 2, offset 1 and no rotation, 3 maps to 7, and (7 - 1) / 2 gives 3 again.
    const float3 local = localPosition_ + rotate(localRotation_, localScale_ * p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

float3 Transform::InverseTransformPoint(float3 p) const {
    const float3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDivide(rotate(conjugate(localRotation_), inParent - localPosition_), localScale_);
}

float3 Transform::TransformDirection(float3 d) const {
    // Uses rotation alone, so the length is kept; TransformVector applies scale as well, and
    // neither adds the position.
    return rotate(rotation(), d);
}
float3 Transform::InverseTransformDirection(float3 d) const {
    return rotate(conjugate(rotation()), d);
}

float3 Transform::TransformVector(float3 v) const {
    const float3 local = rotate(localRotation_, localScale_ * v);
    return parent_ ? parent_->TransformVector(local) : local;
}

float3 Transform::InverseTransformVector(float3 v) const {
    const float3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return SafeDivide(rotate(conjugate(localRotation_), inParent), localScale_);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return &children_[static_cast<size_t>(index)]->transform();
}

// Follows a path of names separated by slashes, one level of children per name. The first child
// with a matching name is taken and not revisited: with two children "a", the path "a/b" looks
// only in the first. A trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty())
        return nullptr;
    const Transform* t = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : t->children_)
            if (child->name() == name) {
                next = &child->transform();
                break;
            }
        if (!next)
            return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

// A transform counts as its own child here, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor)
            return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    if (HierarchyAccess::Destroyed(*gameObject_))
        return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: \"" + newParent->gameObject()->name() + "\" is inside \"" + gameObject_->name() +
                        "\"; an object cannot become its own descendant");
        return;
    }
    if (newParent && HierarchyAccess::Destroyed(*newParent->gameObject())) {
        Debug::LogError("SetParent: parent \"" + newParent->gameObject()->name() + "\" is destroyed");
        return;
    }
    // World values depend on the current parent chain, so they are read before the object is
    // detached.
    const float3 pos = position();
    const quaternion rot = rotation();
    const float3 scale = lossyScale();
    const bool persistent = gameObject_->IsPersistent();
    auto owned = detail::Detach(gameObject_);
    // An object moved to the root keeps the persistence it had before; under a parent the flag
    // passed is false.
    detail::AttachTo(std::move(owned), newParent, newParent ? false : persistent);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // Divides out the new parent's world scale: a world scale of 2 under a parent scaled by 4
        // is stored as 0.5.
        localScale_ = parent_ ? SafeDivide(scale, parent_->lossyScale()) : scale;
    }
    detail::RefreshTree(gameObject_);
}

int Transform::GetSiblingIndex() const {
    const auto& list =
        parent_ ? parent_->children_
                : (gameObject_->IsPersistent() ? detail::GetWorld().persistentRoots : detail::GetWorld().sceneRoots);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject_)
            return static_cast<int>(i);
    // Also the answer when the object is in none of these lists, so 0 does not prove that it comes
    // first.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list =
        parent_ ? parent_->children_
                : (gameObject_->IsPersistent() ? detail::GetWorld().persistentRoots : detail::GetWorld().sceneRoots);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == gameObject_; });
    if (it == list.end())
        return;
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    // Clamped after the removal, against the shortened list: among three siblings the last valid
    // index is 2, and inserting there appends.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn the largest int into the end of the list.
    SetSiblingIndex(std::numeric_limits<int>::max());
}

} // namespace Engine

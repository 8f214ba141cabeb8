#pragma once

// Position, rotation and scale of a scene object relative to its parent, and the
// hierarchy itself: a transform owns its children's scene objects, in sibling order.
//
// World values compose parent by parent: a point p in local space is at
// TransformPoint(p) = parent.TransformPoint(localPosition + localRotation * (localScale * p)).
// Euler angles are in degrees and applied in the order Z, then X, then Y.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace Engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    // Local values, relative to the parent.
    float3 localPosition() const { return localPosition_; }
    void SetLocalPosition(float3 p) { localPosition_ = p; }
    quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(quaternion q) { localRotation_ = q; }
    float3 localScale() const { return localScale_; }
    void SetLocalScale(float3 s) { localScale_ = s; }
    float3 localEulerAngles() const;
    void SetLocalEulerAngles(float3 degrees);

    // World values.
    float3 position() const;
    void SetPosition(float3 p);
    quaternion rotation() const;
    void SetRotation(quaternion q);
    float3 eulerAngles() const;
    void SetEulerAngles(float3 degrees);
    // Componentwise product of the scales up the chain (exact without rotated, non-uniform parents).
    float3 lossyScale() const;

    // Rotates by Euler angles in degrees: about the object's own axes (Self) or the world axes.
    void Rotate(float3 eulerDegrees, Space relativeTo = Space::Self);
    // Turns position and rotation by angleDegrees about the world axis through point;
    // a zero or non-finite axis leaves the transform as it is.
    void RotateAround(float3 point, float3 axis, float angleDegrees);

    float3 TransformPoint(float3 p) const;
    float3 InverseTransformPoint(float3 p) const;
    // Directions turn with the rotation only; vectors are also scaled.
    float3 TransformDirection(float3 d) const;
    float3 InverseTransformDirection(float3 d) const;
    float3 TransformVector(float3 v) const;
    float3 InverseTransformVector(float3 v) const;

    float3 forward() const { return TransformDirection({0.0f, 0.0f, 1.0f}); }
    float3 right() const { return TransformDirection({1.0f, 0.0f, 0.0f}); }
    float3 up() const { return TransformDirection({0.0f, 1.0f, 0.0f}); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Moves this object under newParent (null: to the top of its scene). With
    // worldPositionStays the world position, rotation and (approximately) scale are
    // kept. A parent inside this object's own subtree is refused with an error.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Finds a descendant by a path of names separated by '/' ("Table/Pocket0"), active or not.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend struct HierarchyAccess;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    float3 localPosition_{};
    quaternion localRotation_{};
    float3 localScale_{1.0f, 1.0f, 1.0f};
};

// Euler angles (degrees, Z-X-Y order) of a rotation and back, as the transform uses them.
quaternion EulerDegreesToQuaternion(float3 degrees);
float3 QuaternionToEulerDegrees(quaternion q);

} // namespace Engine

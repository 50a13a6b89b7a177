#pragma once
// Placement of a GameObject relative to its parent. Local values are plain fields; world
// values are computed through the parent chain on demand.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition;        // relative to the parent
    Vec3 localEulerAngles;     // degrees, see Quaternion::FromEuler
    Vec3 localScale{1, 1, 1};  // relative to the parent

    GameObject& gameObject() const { return owner; }
    // The parent's transform, or nullptr at the top level.
    Transform* Parent() const;

    Quaternion LocalRotation() const { return Quaternion::FromEuler(localEulerAngles); }
    void SetLocalRotation(Quaternion rotation) { localEulerAngles = rotation.ToEuler(); }
    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }

    // World placement.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    // World scale; approximate under rotated non-uniform parents.
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }

    // Sets the local fields so the world placement equals this matrix.
    void SetWorldMatrix(const Matrix4& world);

private:
    GameObject& owner;
};

}  // namespace engine

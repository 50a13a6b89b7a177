/*
 * World values are computed on each call by recursing up the parent chain, so reading one costs
 * more the deeper the object sits. Setters convert the world value into the parent's space and
 * store the local result.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* parent = owner.Parent();
    return parent ? &parent->transform() : nullptr;
}

Matrix4 Transform::LocalMatrix() const {
    return Matrix4::TRS(localPosition, LocalRotation(), localScale);
}

Matrix4 Transform::LocalToWorld() const {
    Transform* parent = Parent();
    // The parent stands on the left so that the local matrix is applied to a point first.
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * LocalRotation() : LocalRotation();
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse has to be multiplied from the
    // left.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
    Vec3 position, scale;
    Quaternion rotation;
    LocalToWorld().Decompose(position, rotation, scale);
    return scale;
}

void Transform::SetWorldMatrix(const Matrix4& world) {
    Transform* parent = Parent();
    Matrix4 local = parent ? parent->WorldToLocal() * world : world;
    Quaternion rotation;
    // Shear, which a rotated child of an unevenly scaled parent can have, does not fit into these
    // three parts.
    local.Decompose(localPosition, rotation, localScale);
    SetLocalRotation(rotation);
}

}  // namespace engine

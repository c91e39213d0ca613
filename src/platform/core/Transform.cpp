/*
 * Converts between local and world values along the parent chain and keeps the links between
 * parent and children. World setters write local values, whose assignment marks this transform and
 * those below it stale; the next read works the pose out again. Marking relies on hasChildren
 * agreeing with the children list.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

Transform::~Transform() {
  LeaveParent();
  for (Transform* c : children) {
    // The children become roots and keep their local values, which now serve as their world pose.
    c->parentTransform = nullptr;
    c->Moved();
  }
}

// As the pose was always worked out, step by step to the root, so a kept pose is the very one a walk would give.
void Transform::Recompute() const {
  const Transform& up = *parentTransform;
  up.poseVersion();  // a kept pose has kept ones above it
  world = {up.TransformPoint(localPosition), up.rotation() * localRotation, Vector3::Scale(up.lossyScale(), localScale)};
}

void Transform::LeaveParent() {
  if (!parentTransform) return;
  // Keeps the siblings' order, which GetChild indexes. parentTransform stays set; SetParent
  // overwrites it afterwards.
  std::erase(parentTransform->children, this);
  parentTransform->hasChildren = !parentTransform->children.empty();
}

void Transform::MarkChildren() {
  for (Transform* c : children) c->Moved();
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quaternion world) {
  localRotation = parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * world : world;
}

void Transform::LookAt(Vector3 worldPoint) {
  Vector3 dir = worldPoint - position();
  // A point at the transform's own position gives no direction, so the rotation is left alone.
  if (dir.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation * Vector3::Scale(localScale, local) + localPosition;
  return parentTransform ? parentTransform->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order: with no rotation, scale 2 and position 1, 3 maps to 7
  // and back as (7 - 1) / 2. An axis of scale 0 yields 0 instead of a division by zero.
  p = Quaternion::Inverse(localRotation) * (p - localPosition);
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  return Vector3::Scale(p, {inv(localScale.x), inv(localScale.y), inv(localScale.z)});
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // A parent from this subtree would close a loop that walks to the root never leave.
  if (newParent == parentTransform || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
  // Read before the link changes, since both depend on the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  LeaveParent();
  parentTransform = newParent;
  if (newParent) {
    newParent->children.push_back(this);
    newParent->hasChildren = true;
  }
  Moved();
  // Position and rotation are restored but localScale is not adjusted, so the lossy scale can
  // change under a scaled parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  owner->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children) {
    if (c->owner->name != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parentTransform)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parentTransform) t = t->parentTransform;
  return *t;
}

}  // namespace engine

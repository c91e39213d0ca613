// Position, rotation and scale of a game object, local to its parent, with world-space accessors.
#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return *owner; }

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();

  Vector3 position() const { return parentTransform ? parentTransform->TransformPoint(localPosition) : localPosition; }
  void SetPosition(Vector3 world);
  Quaternion rotation() const { return parentTransform ? parentTransform->rotation() * localRotation : localRotation; }
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
  Vector3 lossyScale() const {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScale) : localScale;
  }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  // Moves in world space.
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void LookAt(Vector3 worldPoint);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parentTransform; }
  // With worldPositionStays the world pose is kept; otherwise the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children.size(); }
  Transform* GetChild(size_t i) const { return i < children.size() ? children[i] : nullptr; }
  // Child by name, or by a path of names joined by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform& root();

 private:
  GameObject* owner;
  Transform* parentTransform = nullptr;
  std::vector<Transform*> children;
};

}  // namespace engine

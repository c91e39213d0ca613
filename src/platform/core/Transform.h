// Position, rotation and scale of a game object, local to its parent, with world-space accessors. The world pose
// is kept until a local value on the way to the root or a parent changes, so a still object costs nothing to read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

// The hot part, what a write of a local value and a read of the pose touch, comes first and spans 64 bytes; an
// alignment to a cache line measured slower (the objects grow and fewer share a line).
class Transform {
  GameObject* owner;
  Transform* parentTransform = nullptr;
  mutable uint32_t version = 0;
  mutable bool stale = true;
  bool hasChildren = false;

 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return *owner; }

  // A local value that tells its transform when it is assigned. Assign whole values: a write to one coordinate,
  // or through a plain reference after the object is placed, goes unseen by the world pose.
  template <class T, int Slot>
  class Local : public T {
   public:
    explicit Local(T value) : T(value) {}
    Local(const Local&) = delete;
    Local& operator=(const Local& v) { return *this = static_cast<const T&>(v); }
    Local& operator=(const T& v) {
      T::operator=(v);
      Owner().Moved();
      return *this;
    }
    Local& operator+=(const T& v) { return *this = *this + v; }
    Local& operator-=(const T& v) { return *this = *this - v; }
    void Normalize() { *this = T::Normalized(); }

   private:
    Transform& Owner();
  };

  Local<Vector3, 0> localPosition{Vector3{}};
  Local<Quaternion, 1> localRotation{Quaternion{}};
  Local<Vector3, 2> localScale{Vector3::One()};

  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // The world position, rotation and lossy scale together, for a reader that wants all three.
  Pose pose() const { return parentTransform ? WorldPose() : Pose{localPosition, localRotation, localScale}; }
  Vector3 position() const { return parentTransform ? WorldPose().position : localPosition; }
  void SetPosition(Vector3 world);
  Quaternion rotation() const { return parentTransform ? WorldPose().rotation : localRotation; }
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
  Vector3 lossyScale() const { return parentTransform ? WorldPose().scale : localScale; }
  // Changes whenever the world pose is worked out anew, so a reader can skip a pose it has already seen.
  uint32_t poseVersion() const {
    if (stale) Refresh();
    return version;
  }
  // Local values written through references (as a loader fills them in) are seen from here on, here and below.
  void LocalsWritten() { Moved(); }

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
  // Below a parent; a root's pose is its local values.
  const Pose& WorldPose() const {
    if (stale) Refresh();
    return world;
  }
  void Refresh() const {
    if (parentTransform) Recompute();
    stale = false;
    ++version;
  }
  void Recompute() const;
  // A stale transform has stale ones only below it, so marking stops at the first it meets.
  void Moved() {
    if (stale) return;
    stale = true;
    if (hasChildren) MarkChildren();
  }
  void MarkChildren();
  void LeaveParent();

  mutable Pose world;
  std::vector<Transform*> children;
};

// Each local value finds its transform by its own place in it, which keeps the hot line free of back pointers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
template <class T, int Slot>
Transform& Transform::Local<T, Slot>::Owner() {
  constexpr size_t at[] = {offsetof(Transform, localPosition), offsetof(Transform, localRotation),
                           offsetof(Transform, localScale)};
  return *reinterpret_cast<Transform*>(reinterpret_cast<char*>(this) - at[Slot]);
}
static_assert(offsetof(Transform, localScale) + sizeof(Vector3) <= 64, "the hot part outgrew 64 bytes");
#pragma GCC diagnostic pop

}  // namespace engine

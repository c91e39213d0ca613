// Exact-enough geometry for placed colliders: segment/segment and segment/box closest points, box/box by
// separating axes, and ray entry tests.
#include "platform/physics/PlacedShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Mostly compared with squared lengths, where it stands for a length of about 1e-6; the slab tests
// compare it with a plain direction component.
constexpr float kTiny = 1e-12f;
// Penetrations shallower than this are left alone, so that resting contacts do not jitter.
constexpr float kSlop = 1e-4f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Get(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void Set(Vector3& v, int i, float value) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value; }

// Projecting on the three axes undoes the box's rotation only because they are unit length and
// perpendicular. The result is relative to the box centre.
Vector3 ToLocal(const PlacedShape& box, Vector3 p) {
  Vector3 d = p - box.center;
  return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}
// Rotates only and adds no centre, so it suits displacements such as push-outs, not points.
Vector3 ToWorldDir(const PlacedShape& box, Vector3 v) { return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z; }

// The half extents must not be negative, as std::clamp needs its bounds in order; Place takes
// their absolute value.
Vector3 ClampToBox(Vector3 p, Vector3 h) {
  return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // A sphere's segment has no length, and dividing by it would give NaN.
  if (len2 <= kTiny) return a;
  return a + ab * std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

struct PointPair { Vector3 onFirst, onSecond; };

bool IsPoint(const PlacedShape& round) {
  return round.a.x == round.b.x && round.a.y == round.b.y && round.a.z == round.b.z;
}

// Solves for the nearest points of the two infinite lines, clamps s to the first segment, then
// derives t from that s. For (0,0,0)-(2,0,0) against (3,1,0)-(3,5,0), s comes out as 1.5 and is
// clamped to 1, t as -0.25 and is clamped to 0, giving (2,0,0) and (3,1,0).
PointPair ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return {p1, p2};
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
      // The denominator vanishes for parallel segments, where no single s is best; starting from 0
      // is enough, as t is fitted to it and s is corrected if t leaves its range.
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // With t moved to an end, the earlier s no longer belongs to it, so that end is projected
        // on the first segment afresh.
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return {p1 + d1 * s, p2 + d2 * t};
}

struct SegmentBox { Vector3 onSegment, onBox; float dist2; };

// Closest pair between the segment p..q and the box |x_i| <= h_i, all in box space. The squared distance is a
// convex piecewise quadratic in the segment parameter, with pieces breaking where the segment crosses a face
// plane; minimising each piece in closed form makes this exact.
SegmentBox ClosestSegmentBox(Vector3 p, Vector3 q, Vector3 h) {
  Vector3 d = q - p;
  // Room for both ends and two plane crossings on each of three axes.
  float ts[8] = {0, 1};
  int n = 2;
  for (int i = 0; i < 3; ++i) {
    float di = Get(d, i);
    if (std::fabs(di) <= kTiny) continue;
    for (float plane : {-Get(h, i), Get(h, i)}) {
      float t = (plane - Get(p, i)) / di;
      // Written as a negation so that a NaN is skipped too; crossings at the very ends would only
      // add empty pieces.
      if (!(t > 0 && t < 1)) continue;
      int k = n++;
      for (; k > 0 && ts[k - 1] > t; --k) ts[k] = ts[k - 1];  // keep sorted: at most eight entries
      ts[k] = t;
    }
  }
  SegmentBox best{p, ClampToBox(p, h), std::numeric_limits<float>::infinity()};
  for (int k = 0; k + 1 < n; ++k) {
    // No face plane is crossed within a piece, so its midpoint tells for the whole piece which
    // coordinates lie outside the box and on which side.
    float t0 = ts[k], t1 = ts[k + 1], tm = 0.5f * (t0 + t1);
    Vector3 mid = p + d * tm;
    float num = 0, den = 0;
    for (int i = 0; i < 3; ++i) {
      float m = Get(mid, i), hi = Get(h, i);
      if (m <= hi && m >= -hi) continue;  // this coordinate lies inside the slab on the whole piece
      float bound = m > hi ? hi : -hi;
      // Sums the terms of the derivative, which is zero at t = -num / den. With p = (-3,2,0), q =
      // (3,2,0) and half extents of 1, the first piece gives num = -12 and den = 36, so t = 1/3:
      // the point (-1,2,0), at squared distance 1.
      num += Get(d, i) * (Get(p, i) - bound);
      den += Get(d, i) * Get(d, i);
    }
    // A zero den means the distance is constant over the piece, as when it runs inside the box or
    // parallel to a face, so the midpoint serves. The clamp matters because the quadratic holds
    // only within its own piece.
    float t = den > kTiny ? std::clamp(-num / den, t0, t1) : tm;
    Vector3 s = p + d * t, c = ClampToBox(s, h);
    float dist2 = (s - c).SqrMagnitude();
    if (dist2 < best.dist2) best = {s, c, dist2};
  }
  return best;
}

// Shortest way out of a box for a segment (box space) that reaches inside it: across one face, whole segment.
Vector3 EscapeThroughFace(Vector3 p, Vector3 q, Vector3 h, float radius) {
  int bestAxis = 0;
  float bestDepth = std::numeric_limits<float>::infinity(), bestSign = 1;
  for (int i = 0; i < 3; ++i) {
    float lo = std::min(Get(p, i), Get(q, i)), hi = std::max(Get(p, i), Get(q, i));
    // Going up, the lowest end must clear the upper face by the radius; going down, the highest
    // end must clear the lower one. For a point at x = 0.5, half extent 1 and radius 0.25, up is
    // 0.75 and down is 1.75.
    float up = Get(h, i) - lo + radius, down = hi + Get(h, i) + radius;
    if (up < bestDepth) bestDepth = up, bestAxis = i, bestSign = 1;
    if (down < bestDepth) bestDepth = down, bestAxis = i, bestSign = -1;
  }
  Vector3 v;
  Set(v, bestAxis, bestSign * bestDepth);
  return v;
}

// Translation taking the round shape out of the box, or none.
std::optional<Vector3> PushRoundOutOfBox(const PlacedShape& round, const PlacedShape& box) {
  Vector3 p = ToLocal(box, round.a), q = ToLocal(box, round.b);
  SegmentBox c = ClosestSegmentBox(p, q, box.half);
  // With the core clear of the box, the line between the closest points gives the direction. Once
  // the core touches or enters, that line shrinks to nothing and a face has to be chosen instead.
  if (c.dist2 > kTiny) {
    float dist = std::sqrt(c.dist2), depth = round.radius - dist;
    if (depth <= kSlop) return std::nullopt;
    // The difference has length dist, so this factor stretches it to depth: at radius 1 and
    // distance 0.25 it is 3, giving a push of 0.75.
    return ToWorldDir(box, (c.onSegment - c.onBox) * (depth / dist));
  }
  return ToWorldDir(box, EscapeThroughFace(p, q, box.half, round.radius));
}

struct BoxAxis { Vector3 axis; float overlap; };

// Separating-axis test over the 15 axes of two boxes. Returns the axis of least overlap, oriented from t to s;
// a negative overlap means the boxes are apart along it by that much.
BoxAxis LeastOverlapAxis(const PlacedShape& s, const PlacedShape& t) {
  Vector3 axes[15];
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[n++] = s.axis[i];
  for (int i = 0; i < 3; ++i) axes[n++] = t.axis[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vector3 c = Vector3::Cross(s.axis[i], t.axis[j]);
      float len2 = c.SqrMagnitude();
      // The axes are unit length, so this is the squared sine of the angle between them.
      // Normalising keeps overlaps on different axes comparable as distances.
      if (len2 > 1e-8f) axes[n++] = c / std::sqrt(len2);  // parallel edges add nothing new
    }
  Vector3 between = s.center - t.center;
  BoxAxis best{Vector3::Up(), std::numeric_limits<float>::infinity()};
  for (int k = 0; k < n; ++k) {
    Vector3 l = axes[k];
    float rs = 0, rt = 0;
    for (int i = 0; i < 3; ++i) {
      // Adds up how far each box reaches from its centre along l, whichever way its axes point.
      rs += std::fabs(Vector3::Dot(s.axis[i], l)) * Get(s.half, i);
      rt += std::fabs(Vector3::Dot(t.axis[i], l)) * Get(t.half, i);
    }
    // Reaches of 1 and 1 with centres 1.5 apart overlap by 0.5; with centres 3 apart the result is
    // -1.
    float d = Vector3::Dot(between, l), overlap = rs + rt - std::fabs(d);
    // The strict comparison lets the earlier axis win a tie, so face normals are preferred to edge
    // pairs.
    if (overlap < best.overlap) best = {d < 0 ? -l : l, overlap};
  }
  return best;
}

}  // namespace

PlacedShape PlacedShape::Place(const ColliderShape& shape, Vector3 position, Quaternion rotation, Vector3 scale) {
  PlacedShape w;
  Vector3 s = Abs(scale);
  // The signed scale is used here, unlike for the sizes, so that a mirrored object carries its
  // collider's centre to the other side.
  w.offset = rotation * Vector3::Scale(shape.center, scale);
  w.axis[0] = rotation * Vector3::Right();
  w.axis[1] = rotation * Vector3::Up();
  w.axis[2] = rotation * Vector3::Forward();
  switch (shape.type) {
    case ColliderShape::Type::Box:
      w.kind = Kind::Box;
      w.half = Abs(Vector3::Scale(shape.size, scale)) * 0.5f;
      break;
    case ColliderShape::Type::Sphere:
      w.kind = Kind::Round;
      w.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
      break;
    case ColliderShape::Type::Capsule: {
      w.kind = Kind::Round;
      // The direction indexes axis[] below, so values outside 0 to 2 are brought into range first.
      int dir = std::clamp(shape.direction, 0, 2);
      float radial = std::max(Get(s, (dir + 1) % 3), Get(s, (dir + 2) % 3));
      w.radius = std::fabs(shape.radius) * radial;
      // The height includes both caps. At scale 1, radius 0.5 and height 2 leave a half segment of
      // 0.5; a height of 0.8 would give -0.1, so it becomes 0 and the capsule acts as a sphere.
      float halfSegment = std::max(std::fabs(shape.height) * Get(s, dir) * 0.5f - w.radius, 0.0f);
      w.spine = w.axis[dir] * halfSegment;
      break;
    }
  }
  // Each world coordinate of a box's bounds collects the share of all three rotated half extents.
  // The radius is left out, as Bounds adds it.
  w.reach = w.kind == Kind::Box ? Abs(w.axis[0]) * w.half.x + Abs(w.axis[1]) * w.half.y + Abs(w.axis[2]) * w.half.z
                                : Abs(w.spine);
  // Must come last: it derives the centre and segment ends from offset and spine.
  w.MoveTo(position);
  return w;
}

bool PlacedShape::Overlap(const PlacedShape& s, const PlacedShape& t, float margin) {
  if (s.kind == Kind::Round && t.kind == Kind::Round) {
    // Two spheres, the common case, need no segment search; the result is the same.
    PointPair c = IsPoint(s) && IsPoint(t) ? PointPair{s.a, t.a} : ClosestSegmentSegment(s.a, s.b, t.a, t.b);
    return PointsOverlap(c.onFirst, s.radius, c.onSecond, t.radius, margin);
  }
  // The overlap is minus the widest gap found on the tested axes, so boxes 0.01 apart along that
  // axis pass with a margin of 0.01.
  if (s.kind == Kind::Box && t.kind == Kind::Box) return LeastOverlapAxis(s, t).overlap >= -margin;
  const PlacedShape& round = s.kind == Kind::Round ? s : t;
  const PlacedShape& box = s.kind == Kind::Box ? s : t;
  float reach = round.radius + margin;
  return ClosestSegmentBox(ToLocal(box, round.a), ToLocal(box, round.b), box.half).dist2 <= reach * reach;
}

std::optional<Vector3> PlacedShape::PushOut(const PlacedShape& mover, const PlacedShape& fixed) {
  if (mover.kind == Kind::Round && fixed.kind == Kind::Round) {
    PointPair c = ClosestSegmentSegment(mover.a, mover.b, fixed.a, fixed.b);
    Vector3 apart = c.onFirst - c.onSecond;
    float dist = apart.Magnitude(), depth = mover.radius + fixed.radius - dist;
    if (depth <= kSlop) return std::nullopt;
    // Coincident cores give no direction; lifting is the least surprising way out on a ground plane.
    Vector3 normal = dist > 1e-6f ? apart / dist : Vector3::Up();
    return normal * depth;
  }
  if (mover.kind == Kind::Box && fixed.kind == Kind::Box) {
    BoxAxis least = LeastOverlapAxis(mover, fixed);
    if (least.overlap <= kSlop) return std::nullopt;
    // The mover was passed first, so the axis already points from the fixed box towards it.
    return least.axis * least.overlap;
  }
  if (mover.kind == Kind::Round) return PushRoundOutOfBox(mover, fixed);
  // The roles are swapped here, so the result would move the fixed shape; negated, it moves the
  // mover by the same amount.
  std::optional<Vector3> out = PushRoundOutOfBox(fixed, mover);
  if (out) return -*out;
  return std::nullopt;
}

std::optional<PlacedShape::RayHit> PlacedShape::Raycast(Vector3 origin, Vector3 dir, float maxDistance) const {
  if (kind == Kind::Box) {
    Vector3 o = ToLocal(*this, origin);
    // Only rotated, so its length is kept and distances found in box space are valid in the world.
    Vector3 d{Vector3::Dot(dir, axis[0]), Vector3::Dot(dir, axis[1]), Vector3::Dot(dir, axis[2])};
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
      float oi = Get(o, i), di = Get(d, i), hi = Get(half, i);
      if (std::fabs(di) <= kTiny) {
        // A ray parallel to this pair of faces that starts outside them can never get between
        // them.
        if (oi < -hi || oi > hi) return std::nullopt;
        continue;
      }
      float t0 = (-hi - oi) / di, t1 = (hi - oi) / di;
      if (t0 > t1) std::swap(t0, t1);
      // The ray is inside the box only once it has entered all three slabs, so the latest entry
      // counts. A ray going up an axis enters by the lower face, hence the opposite sign for the
      // normal.
      if (t0 > enter) enter = t0, enterAxis = i, enterSign = di > 0 ? -1.0f : 1.0f;
      leave = std::min(leave, t1);
    }
    // A negative entry means the box is behind the origin or around it; an entry after the
    // earliest exit means the ray passes by.
    if (enterAxis < 0 || enter < 0 || enter > leave || enter > maxDistance) return std::nullopt;
    return RayHit{enter, axis[enterAxis] * enterSign};
  }
  if ((origin - ClosestOnSegment(a, b, origin)).SqrMagnitude() < radius * radius) return std::nullopt;
  float best = std::numeric_limits<float>::infinity();
  // Both caps are tried as whole spheres. The parts buried in the capsule do no harm, since the
  // nearest entry is kept.
  for (Vector3 c : {a, b}) {
    Vector3 oc = origin - c;
    // This short form of the quadratic relies on a unit dir. A sphere of radius 1 centred 5 ahead
    // gives bq = -5 and h = 1, so the entry is at 5 - 1 = 4.
    float bq = Vector3::Dot(oc, dir), h = bq * bq - (oc.SqrMagnitude() - radius * radius);
    if (h >= 0 && -bq - std::sqrt(h) >= 0) best = std::min(best, -bq - std::sqrt(h));
  }
  Vector3 ab = b - a;
  float len = ab.Magnitude();
  if (len > 1e-6f) {
    Vector3 u = ab / len, oa = origin - a;
    // Removing the parts along the spine turns the side of the capsule into a circle in a plane.
    // What remains of dir is no longer unit length, hence qa.
    Vector3 dp = dir - u * Vector3::Dot(dir, u), op = oa - u * Vector3::Dot(oa, u);
    float qa = dp.SqrMagnitude(), qb = Vector3::Dot(op, dp), qc = op.SqrMagnitude() - radius * radius;
    float h = qb * qb - qa * qc;
    // A ray along the spine leaves qa near zero and can enter only through a cap.
    if (qa > kTiny && h >= 0) {
      // y is the hit's position along the spine from a; beyond either end the side does not exist
      // and the caps decide.
      float t = (-qb - std::sqrt(h)) / qa, y = Vector3::Dot(oa, u) + t * Vector3::Dot(dir, u);
      if (t >= 0 && y >= 0 && y <= len) best = std::min(best, t);
    }
  }
  // A miss leaves best infinite, so this test also turns it away for a finite maxDistance.
  if (best > maxDistance) return std::nullopt;
  Vector3 p = origin + dir * best;
  // The normal points from the nearest core point to the hit, which is right for the caps and the
  // side alike.
  return RayHit{best, (p - ClosestOnSegment(a, b, p)).Normalized()};
}

}  // namespace engine

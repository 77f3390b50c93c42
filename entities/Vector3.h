#pragma once
// SVector3: a point or direction of the particle code, in map pixels; z is
// the height above the ground. The emitter and its start shapes build their
// offsets in a local frame and turn them into the map with these helpers.

struct SVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

inline void ScaleVector3(SVector3& v, float factor)
{
  v.x *= factor;
  v.y *= factor;
  v.z *= factor;
}

inline void AddVector3(SVector3& v, const SVector3& other)
{
  v.x += other.x;
  v.y += other.y;
  v.z += other.z;
}

#pragma once
// A shake of a transform's local position around where it rests when the shake starts.
// The transform jumps between random offsets, about `vibrato` of them per second, each
// turned away from the reverse of the one before by up to `randomness` degrees (0: it
// shakes back and forth along one line; 180: any direction). Offsets are the direction
// scaled per axis by `strength`, so no axis ever leaves [-strength, +strength]; with
// `fadeOut` they shrink toward the end. Positions are not snapped to whole units. At the
// end (or when completed early) the transform is back exactly at rest.
//
// The offsets come from the shared engine::Random when the shake starts, so a seeded run
// shakes the same way every time.
#include <vector>

#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace engine {

class ShakeTween final : public Tween {
public:
  ShakeTween(ObjectId transform, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut);

  const Vec3& restPosition() const { return rest_; }
  // The offset from rest at a progress from 0 to 1 (the path the shake follows).
  Vec3 offsetAt(float progress) const;

protected:
  bool begin(EngineObject& target) override;
  bool write(EngineObject& target, float eased) override;

private:
  void makePath();

  Vec3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  Vec3 rest_{0.0f};
  // Offsets from rest, starting and ending at zero, passed through at even intervals.
  std::vector<Vec3> path_;
};

}  // namespace engine

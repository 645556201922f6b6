#pragma once
// A tween of one float, read through a getter and written through a setter, for values
// that live behind functions (a component's opacity, a material property):
//
//   tweens.floatTo(*this, [this] { return GetOpacity(); }, [this](float v) { SetOpacity(v); }, 0.0f, 1.5f);
//
// The start value is read through the getter when the tween starts (its first advance),
// not when it is made. A getter or setter that fails is reported once and ends the tween.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class FloatTween final : public Tween {
public:
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;

  FloatTween(ObjectId target, Getter getter, Setter setter, float to, float duration);

  float from() const { return from_; }
  float to() const { return to_; }

protected:
  bool begin(EngineObject& target) override;
  bool write(EngineObject& target, float eased) override;

private:
  Getter getter_;
  Setter setter_;
  float from_ = 0.0f;
  float to_;
};

}  // namespace engine

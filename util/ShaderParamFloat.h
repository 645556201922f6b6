#pragma once
// A float material property counted up by whatever each update adds, until its magnitude
// would pass the final value's: then it sits at the final value and is complete.
//
//   { "param": "_Glow", "initialValue": 0, "finalValue": 1 }
//
// A final value of -1 thus counts up from 0 and jumps to -1 once past +1; a final value
// of 0 completes at the first update.
#include "engine/core/TypeBuilder.h"
#include "util/ShaderParamInfo.h"

class ShaderParamFloat : public ShaderParamInfo<float> {
public:
  void Start() override;
  void Update(float value) override;
  bool IsCompleted() const override;

  static void describe(engine::TypeBuilder<ShaderParamFloat>& t) {
    t.field("param", &ShaderParamFloat::param)
        .field("duration", &ShaderParamFloat::duration)
        .field("initialValue", &ShaderParamFloat::initialValue)
        .field("finalValue", &ShaderParamFloat::finalValue);
  }
};

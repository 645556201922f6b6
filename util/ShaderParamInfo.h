#pragma once
// A named material property that an animator drives from an initial to a final value:
// the designer-edited record, one per effect ("_Glow" from 0 to 1). The base does
// nothing; a value type's own record says how the value advances and when it is done.
#include <string>

template <class T>
class ShaderParamInfo {
public:
  virtual ~ShaderParamInfo() = default;

  std::string param;        // the material property's name
  float duration = 1.0f;    // for the designer's own use: the float record reads it not
  T initialValue{};         // what Start resets to
  T finalValue{};           // where the value completes

  virtual void Start() {}
  virtual void Update(T /*value*/) {}
  virtual bool IsCompleted() const { return false; }
  virtual T CurrentValue() const { return currentValue; }

protected:
  T currentValue{};
};

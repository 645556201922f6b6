#pragma once
// One shared data asset of type T, found among the loaded assets; never made. T derives
// from SingletonAsset<T>:
//
//   class Balance final : public SingletonAsset<Balance> {
//     ENGINE_ASSET(Balance, SingletonAsset<Balance>)
//   };
//   Balance* balance = Balance::Instance();   // null until a Balance is loaded
//
// The first one found is kept for as long as it exists; while there is none, every read
// searches again.
#include "engine/binding/Asset.h"
#include "engine/core/Ref.h"

template <class T>
class SingletonAsset : public engine::Asset {
  ENGINE_ASSET(SingletonAsset, engine::Asset)

public:
  static T* Instance() {
    if (!_instance) _instance = engine::EngineObject::findFirstOfType<T>();
    return _instance.get();
  }

  static void describe(engine::TypeBuilder<SingletonAsset>&) {}

protected:
  SingletonAsset() = default;

private:
  static inline engine::Ref<T> _instance;
};

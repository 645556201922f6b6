#pragma once
// A component that binds a shared event to a designer callback list: while the component
// is enabled on an active object, every raise of `event` invokes `response`, passing the
// payload to operations that take one. This is how scene data wires events to the
// operations of components; clones of a level carry their own listeners.
#include "engine/binding/CallbackList.h"
#include "engine/binding/Event.h"
#include "engine/core/Component.h"

namespace engine {

namespace detail {
inline Argument toArgument() { return Argument{}; }
inline Argument toArgument(int v) { return v; }
inline Argument toArgument(float v) { return v; }
inline Argument toArgument(bool v) { return v; }
inline Argument toArgument(const std::string& v) { return v; }
inline Argument toArgument(const Vec2& v) { return v; }
inline Argument toArgument(const Vec3& v) { return v; }
template <class T>
Argument toArgument(const Ref<T>& r) {
  return r.id();
}
}  // namespace detail

template <class EventType>
class EventListener : public Component {
public:
  Ref<EventType> event;
  CallbackList response;

  void onEnable() override {
    EventType* e = event.get();
    if (e == nullptr) return;
    bound_ = event;
    token_ = bindTo(*e, static_cast<typename EventType::Callback*>(nullptr));
  }
  void onDisable() override {
    if (EventType* e = bound_.get()) e->unbind(token_);
    bound_.reset();
  }

  template <class Self>
  static void describe(TypeBuilder<Self>& t) {
    t.field("event", &EventListener::event).field("response", &EventListener::response);
  }

private:
  template <class... A>
  ListenerToken bindTo(EventType& e, std::function<void(const A&...)>*) {
    return e.bind(*this, [this](const A&... payload) { response.invoke(detail::toArgument(payload...)); });
  }

  Ref<EventType> bound_;
  ListenerToken token_ = 0;
};

}  // namespace engine

#pragma once
// Shared events: data assets that any component raises. Listeners run inside the raise,
// in the order they were bound. Every listener belongs to an owner (a component or a scene
// object): it is skipped while its owner is disabled or inactive and dropped once its owner
// is destroyed, so a listener never outlives its owner. A listener may unbind itself or
// others during a raise; listeners bound during a raise first hear the next one.
//
// See examples/events.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/binding/Asset.h"
#include "engine/binding/Trace.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

using ListenerToken = std::uint32_t;

namespace detail {
// With the payload overloads of Trace.h: an object by its name, other kinds as null.
template <class T>
void tracePayload(TraceSink& sink, std::string_view eventName, const Ref<T>& r) {
  const T* target = r.get();
  traceObjectPayload(sink, eventName, target != nullptr ? &target->name() : nullptr);
}
template <class T>
void tracePayload(TraceSink& sink, std::string_view eventName, const T&) {
  traceUnwrittenPayload(sink, eventName);
}
}  // namespace detail

template <class... Args>
class Event : public Asset {
  static_assert(sizeof...(Args) <= 1, "an event carries at most one payload");

public:
  using Callback = std::function<void(const Args&...)>;

  ListenerToken bind(EngineObject& owner, Callback callback) {
    Listener l{owner.id(), std::move(callback), ++lastToken_, false};
    (raising_ > 0 ? pending_ : listeners_).push_back(std::move(l));
    return lastToken_;
  }
  template <class C, class... P>
  ListenerToken bind(C& owner, void (C::*method)(P...)) {
    C* self = &owner;
    return bind(static_cast<EngineObject&>(owner), [self, method](const Args&... a) { (self->*method)(a...); });
  }
  void unbind(ListenerToken token) {
    for (auto* list : {&listeners_, &pending_})
      for (auto& l : *list)
        if (l.token == token) {
          l.removed = true;
          dirty_ = true;
        }
    settle();
  }
  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (const auto& l : listeners_)
      if (!l.removed && EngineObject::find(l.owner) != nullptr) ++n;
    for (const auto& l : pending_)
      if (!l.removed) ++n;
    return n;
  }

  // Designer callback lists can raise an event: { "target": "endPanelClosed", "method": "Raise" }.
  template <class Self>
  static void describe(TypeBuilder<Self>& t) {
    t.method("Raise", &Event::raise);
  }

  void raise(const Args&... args) {
    if (TraceSink* sink = Trace::sink()) {
      if constexpr (sizeof...(Args) == 0) sink->raised(name(), nullptr);
      else detail::tracePayload(*sink, name(), args...);
    }
    ++raising_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Listener& l = listeners_[i];
      if (l.removed) continue;
      EngineObject* owner = EngineObject::find(l.owner);
      if (owner == nullptr) {
        l.removed = true;
        dirty_ = true;
        continue;
      }
      if (!owner->isLive()) continue;
      // The vector does not move during a raise (new listeners wait in pending_), so the
      // listener stays where it is while it runs.
      runGuarded(owner, [&] { l.callback(args...); });
    }
    --raising_;
    settle();
  }

private:
  struct Listener {
    ObjectId owner;
    Callback callback;
    ListenerToken token;
    bool removed;
  };

  void settle() {
    if (raising_ > 0) return;
    if (dirty_) {
      std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
      std::erase_if(pending_, [](const Listener& l) { return l.removed; });
      dirty_ = false;
    }
    if (!pending_.empty()) {
      for (auto& l : pending_) listeners_.push_back(std::move(l));
      pending_.clear();
    }
  }

  std::vector<Listener> listeners_;
  std::vector<Listener> pending_;
  ListenerToken lastToken_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace engine

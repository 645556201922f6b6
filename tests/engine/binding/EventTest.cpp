/*
 * Exercises signals that call bound listeners synchronously, both through direct binding in code
 * and through a listener component that runs a list of callbacks. Most tests raise a signal and
 * compare one shared vector of integers that records who heard which value and in what order. The
 * harder cases change the bindings or raise again while a raise is still running. The final test
 * watches raises through the process-wide trace sink.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "shared/IntSignal.h"
#include "shared/IntSignalListener.h"
#include "shared/Signal.h"

namespace engine {
namespace {

// Writes id * 100 + value for each call, so one number tells both the listener and the payload:
// listener 2 hearing 7 records 207. Payloads must stay below 100 for that to be readable.
class Listener final : public Component {
  ENGINE_COMPONENT(Listener, Component)

public:
  // Must be set before the first call, since Hear uses it unchecked; Fixture::add does so.
  std::vector<int>* heard = nullptr;
  int id = 0;
  void Hear(int value) { heard->push_back(id * 100 + value); }
  // Deliberately absent from describe(), so that binding it by member pointer can be seen to fail.
  void Unlisted(int) {}
  static void describe(TypeBuilder<Listener>& t) { t.field("id", &Listener::id).method("Hear", &Listener::Hear); }
};

// The signal is made from `assets`, so it has to be declared after it: members are initialised in
// declaration order.
struct Fixture {
  World world;
  AssetStore assets;
  IntSignal& signal = assets.create<IntSignal>("requestLevel");
  std::vector<int> heard;
  Listener& add(int id) {
    auto& l = world.createObject("L" + std::to_string(id)).addComponent<Listener>();
    l.heard = &heard;
    l.id = id;
    return l;
  }
};

TEST(Event, ListenersRunInsideTheRaiseInBindingOrder) {
  Fixture f;
  auto& a = f.add(1);
  auto& b = f.add(2);
  // Bound in the opposite order to creation, so the result 207, 107 can only come from the binding
  // order.
  f.signal.bind(b, &Listener::Hear);
  f.signal.bind(a, &Listener::Hear);
  f.signal.raise(7);
  EXPECT_EQ(f.heard, (std::vector<int>{207, 107}));
}

TEST(Event, AListenerMayUnbindItselfOrOthersDuringARaise) {
  Fixture f;
  auto& a = f.add(1);
  auto& b = f.add(2);
  auto& c = f.add(3);
  // The tokens are declared ahead of the binds because the lambda captures them by reference and
  // reads them during the raise, when both have been filled in.
  ListenerToken tb = 0;
  ListenerToken ta = 0;
  ta = f.signal.bind(a, [&](const int& v) {
    f.heard.push_back(100 + v);
    f.signal.unbind(ta);  // itself
    f.signal.unbind(tb);  // a later one: not called in this raise
  });
  tb = f.signal.bind(b, &Listener::Hear);
  f.signal.bind(c, [&](const int& v) {
    f.heard.push_back(300 + v);
    f.signal.bind(b, &Listener::Hear);  // bound during the raise: heard from the next one
  });
  f.signal.raise(1);
  EXPECT_EQ(f.heard, (std::vector<int>{101, 301}));
  f.heard.clear();
  // In the first raise the first listener left and the third bound the second again, so now the
  // third runs before the second. It also binds the second once more, but that binding stays
  // silent in this raise.
  f.signal.raise(2);
  EXPECT_EQ(f.heard, (std::vector<int>{302, 202}));
}

TEST(Event, AListenerNeverRunsWhileItsOwnerIsDisabledOrAfterItIsDestroyed) {
  Fixture f;
  auto& a = f.add(1);
  f.signal.bind(a, &Listener::Hear);
  a.setEnabled(false);
  f.signal.raise(1);
  // Raises missed while disabled or inactive are dropped, not queued, and the binding survives
  // without a new bind: only 103 is heard.
  a.setEnabled(true);
  a.object().setActive(false);
  f.signal.raise(2);
  a.object().setActive(true);
  f.signal.raise(3);
  EXPECT_EQ(f.heard, (std::vector<int>{103}));
  f.world.destroy(a.object());
  f.world.frame();
  f.signal.raise(4);
  EXPECT_EQ(f.heard, (std::vector<int>{103}));
  // The count shows that the binding itself is gone, not just skipped.
  EXPECT_EQ(f.signal.listenerCount(), 0U);
}

TEST(Event, AFailingListenerCostsOneLineAndTheOthersStillRun) {
  Fixture f;
  LogCapture log;
  auto& a = f.add(1);
  auto& b = f.add(2);
  Ref<SceneObject> unassigned;
  // Using the empty reference fails inside the raise. The error line can name 'L1' because the
  // lambda was bound with that listener as its owner.
  f.signal.bind(a, [&](const int&) { unassigned->name(); });
  f.signal.bind(b, &Listener::Hear);
  f.signal.raise(5);
  EXPECT_EQ(f.heard, (std::vector<int>{205}));
  EXPECT_EQ(log.count(LogLevel::Error, "missing reference in Listener on 'L1'"), 1U);
}

TEST(Event, SceneDataListenersCallOperationsByNameWithThePayload) {
  Fixture f;
  auto& target = f.add(4);
  SceneObject& holder = f.world.createObject("Wiring");
  auto& listener = holder.addComponent<IntSignalListener>();
  listener.event = Ref<IntSignal>(f.signal);
  // The operation is found by its listed name, and the raise's payload reaches it: 4 * 100 + 9 =
  // 409.
  listener.response.entries.push_back({Ref<EngineObject>(target), "Hear", {}, false});
  f.world.frame();  // the scene starts: the listener binds itself when enabled
  f.signal.raise(9);
  EXPECT_EQ(f.heard, (std::vector<int>{409}));
  holder.setActive(false);
  f.signal.raise(1);
  EXPECT_EQ(f.heard, (std::vector<int>{409})) << "the listener unbinds when its object is deactivated";
}

// Raises its event again from inside the response that called it, adding an entry first.
class Echo final : public Component {
  ENGINE_COMPONENT(Echo, Component)

public:
  IntSignal* signal = nullptr;
  CallbackList* response = nullptr;
  Listener* late = nullptr;
  void Again(int value) {
    // Ends the recursion: the inner raise(2) calls this operation again, and without the check it
    // would raise without end.
    if (value != 1) return;
    // Added before the inner raise, so that raise already includes it.
    response->add(*late, &Listener::Hear);
    signal->raise(2);
  }
  static void describe(TypeBuilder<Echo>& t) { t.method("Again", &Echo::Again); }
};

TEST(Event, AResponseRaisingItsOwnEventAgainRunsBothWalksWholeAndAnEntryAddedMeanwhileWaits) {
  Fixture f;
  auto& first = f.add(1);
  auto& late = f.add(2);
  SceneObject& holder = f.world.createObject("Wiring");
  auto& listener = holder.addComponent<IntSignalListener>();
  auto& echo = holder.addComponent<Echo>();
  echo.signal = &f.signal;
  echo.response = &listener.response;
  echo.late = &late;
  listener.event = Ref<IntSignal>(f.signal);
  // Echo comes first so that the inner raise finishes before `first` hears the outer value.
  // Raising 1 adds `late`, then the inner 2 gives 102 and 202, and only then does the outer walk
  // give 101; `late` never hears the 1.
  listener.response.add(echo, &Echo::Again);
  listener.response.add(first, &Listener::Hear);
  f.world.frame();
  f.signal.raise(1);
  // The inner raise sees the added entry; the outer walk goes on over the list it started with.
  EXPECT_EQ(f.heard, (std::vector<int>{102, 202, 101}));
  f.heard.clear();
  f.signal.raise(3);
  EXPECT_EQ(f.heard, (std::vector<int>{103, 203}));
}

// Code names an operation by its member pointer: the entry is the one scene data would
// write, and an operation the listing leaves out is refused with an error line.
TEST(Event, CodeBindsOperationsByMemberPointerUnderTheirListedName) {
  Fixture f;
  LogCapture log;
  auto& target = f.add(4);
  CallbackList list;
  EXPECT_TRUE(list.add(target, &Listener::Hear));
  EXPECT_FALSE(list.add(target, &Listener::Unlisted));
  ASSERT_EQ(list.entries.size(), 1U);
  EXPECT_EQ(list.entries[0].method, "Hear");
  EXPECT_EQ(log.count(LogLevel::Error, "not in the listing of Listener"), 1U);
  list.invoke(Argument{3});
  EXPECT_EQ(f.heard, (std::vector<int>{403}));
}

// Records each raise as "name=payload", or the bare name when the payload pointer is null, as for
// a signal without a value.
class Sink final : public TraceSink {
public:
  std::vector<std::string> lines;
  void raised(std::string_view name, const nlohmann::json* payload) override {
    lines.push_back(std::string(name) + (payload != nullptr ? "=" + payload->dump() : ""));
  }
};

TEST(Event, EveryRaiseReachesTheTraceSink) {
  Fixture f;
  Signal& loaded = f.assets.create<Signal>("onLevelLoaded");
  Sink sink;
  Trace::setSink(&sink);
  f.signal.raise(3);
  loaded.raise();
  // The sink is global and points at a local object, so it must be cleared before this test
  // returns.
  Trace::setSink(nullptr);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"requestLevel=3", "onLevelLoaded"}));
}

}  // namespace
}  // namespace engine

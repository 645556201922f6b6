// Operations with several signatures bound from scene data: each overload is named by the
// kinds of its arguments (one, several, callbacks among them), and a binding that fits
// none is a problem of the load.
#include <gtest/gtest.h>

#include "engine/binding/CallbackList.h"
#include "engine/scene/SceneLoader.h"
#include "shared/SharedBool.h"
#include "shared/SharedKinds.h"
#include "shared/Signal.h"
#include "shared/SignalListener.h"

namespace engine {
namespace {

// Records which overload ran and with what, so a test can compare one list of strings instead of
// counting calls. Overloads with several arguments go through the simpler ones and leave one
// string per part: Cry(0.75, echo, then) records "(0.7)", "(echo)" and "(then)".
class Crier final : public Component {
  ENGINE_COMPONENT(Crier, Component)

public:
  std::vector<std::string> heard;

  void Cry() { heard.push_back("()"); }
  // to_string writes six decimals and substr keeps three characters, so the value is cut, not
  // rounded: 0.25 becomes "0.2", 0.75 becomes "0.7" and 0.125 becomes "0.1".
  void Cry(float loudness) { heard.push_back("(" + std::to_string(loudness).substr(0, 3) + ")"); }
  void Cry(Ref<Signal> echo) { heard.push_back("(" + (echo ? echo->name() : std::string("none")) + ")"); }
  void Cry(float loudness, Ref<Signal> echo) {
    Cry(loudness);
    Cry(echo);
  }
  // Calls back later, as a fade's end does: only when told to.
  void Cry(std::function<void()> then) {
    heard.push_back("(then)");
    // Holds one callback at a time; a second call before Answer replaces the first, which then
    // never runs.
    pending = std::move(then);
  }
  void Cry(float loudness, Ref<Signal> echo, std::function<void()> then) {
    Cry(loudness, echo);
    Cry(std::move(then));
  }
  void Shout() { heard.push_back("shout"); }
  void Answer() {
    // An empty std::function tests false, and calling one would throw, so the empty case is
    // recorded instead. This is how a null callback argument shows up in the tests.
    if (pending) pending();
    else heard.push_back("nothing to answer");
    // Cleared after the call so that each callback runs once; another Answer without a new Cry
    // finds nothing.
    pending = {};
  }

  std::function<void()> pending;

  static void describe(TypeBuilder<Crier>& t) {
    using Then = std::function<void()>;
    // The casts are needed because &Crier::Cry alone does not say which overload is meant. The
    // order of registration matters to the tests: the error for a bare "Cry" lists the signatures
    // in this order.
    t.method("Cry", static_cast<void (Crier::*)()>(&Crier::Cry))
        .method("Cry", static_cast<void (Crier::*)(float)>(&Crier::Cry))
        .method("Cry", static_cast<void (Crier::*)(Ref<Signal>)>(&Crier::Cry))
        .method("Cry", static_cast<void (Crier::*)(float, Ref<Signal>)>(&Crier::Cry))
        .method("Cry", static_cast<void (Crier::*)(Then)>(&Crier::Cry))
        .method("Cry", static_cast<void (Crier::*)(float, Ref<Signal>, Then)>(&Crier::Cry))
        .method("Shout", &Crier::Shout)
        .method("Answer", &Crier::Answer);
  }
};

struct OverloadBinding : ::testing::Test {
  void SetUp() override {
    registerSharedKinds();
    TypeRegistry::add(typeOf<Crier>());
  }

  // One crier and a listener on "go" whose response is the given entries.
  static std::string scene(const std::string& entries) {
    // The raw strings use the delimiter j because method names such as "Cry()" contain a closing
    // bracket followed by a quote, which would end a plain raw string early. The crier becomes
    // roots()[0] and the wiring roots()[1], and a problem in the first entry lies under
    // /objects/1/components/0/response/entries/0.
    return R"j({"assets": [ {"asset": "Signal", "name": "go"}, {"asset": "Signal", "name": "echo"},
                          {"asset": "SharedBool", "name": "flag"} ],
               "objects": [ {"name": "Crier", "components": [ {"component": "Crier"} ]},
                            {"name": "Wiring", "components": [ {"component": "SignalListener", "event": "go",
                               "response": {"entries": [)j" +
           entries + "]}} ]} ]}";
  }

  World world;
  AssetStore assets;
  SceneLoader loader{world, assets};
};

TEST_F(OverloadBinding, EachOverloadIsCalledByItsSignature) {
  // Blanks inside the brackets are ignored, as in "Cry( Signal )", and Shout needs no brackets
  // because it has a single signature.
  const std::string text = scene(R"j({"target": "Crier#Crier", "method": "Cry()"},
                                     {"target": "Crier#Crier", "method": "Cry(float)", "argument": 0.5},
                                     {"target": "Crier#Crier", "method": "Cry( Signal )", "argument": "echo"},
                                     {"target": "Crier#Crier", "method": "Shout"})j");
  ASSERT_TRUE(loader.loadText(text, "main.json", LoadTarget::Scene)) << loader.problems()[0].text();
  world.frame();
  assets.find<Signal>("go")->raise();
  auto* crier = loader.roots()[0]->getComponent<Crier>();
  EXPECT_EQ(crier->heard, (std::vector<std::string>{"()", "(0.5)", "(echo)", "shout"}));

  // A clone of the wiring calls the same overloads with the same event.
  crier->heard.clear();
  // Only the wiring is cloned, so its target lies outside the clone and still means the one crier.
  // Two listeners now answer the same signal, which gives the four calls twice.
  world.instantiate(*loader.roots()[1]);
  world.frame();
  assets.find<Signal>("go")->raise();
  EXPECT_EQ(crier->heard, (std::vector<std::string>{"()", "(0.5)", "(echo)", "shout", "()", "(0.5)", "(echo)", "shout"}));
}

TEST_F(OverloadBinding, SeveralArgumentsAndCallbacksAreNamedByTheirKindsInOrder) {
  // The callback is a list of its own, called when the operation chooses: here, at Answer.
  const std::string text = scene(R"j({"target": "Crier#Crier", "method": "Cry(float, Signal)", "arguments": [0.25, "echo"]},
      {"target": "Crier#Crier", "method": "Cry(float,Signal,callback)", "arguments": [0.75, "echo",
         {"entries": [ {"target": "Crier#Crier", "method": "Shout"},
                       {"target": "Crier#Crier", "method": "Cry(float)", "argument": 0.125} ]}]},
      {"target": "Crier#Crier", "method": "Answer"},
      {"target": "Crier#Crier", "method": "Cry(callback)", "argument": null},
      {"target": "Crier#Crier", "method": "Answer"},
      {"target": "Crier#Crier", "method": "Cry(float)", "arguments": [1]})j");
  ASSERT_TRUE(loader.loadText(text, "main.json", LoadTarget::Scene)) << loader.problems()[0].text();
  world.frame();
  assets.find<Signal>("go")->raise();
  auto* crier = loader.roots()[0]->getComponent<Crier>();
  // The first entry gives "(0.2)", "(echo)"; the second gives "(0.7)", "(echo)", "(then)" and
  // stores its callback. The first Answer runs that list: "shout", "(0.1)". The null callback
  // still records "(then)" but leaves nothing to run, so the second Answer says so, and the
  // integer 1 arrives as the float "(1.0)".
  const std::vector<std::string> once{"(0.2)", "(echo)", "(0.7)", "(echo)", "(then)", "shout", "(0.1)",
                                      "(then)", "nothing to answer", "(1.0)"};
  EXPECT_EQ(crier->heard, once);

}

TEST_F(OverloadBinding, AClonesCallbacksCallTheClone) {
  const std::string text = R"j({"assets": [ {"asset": "Signal", "name": "go"} ],
      "objects": [ {"name": "Crier", "components": [ {"component": "Crier"},
        {"component": "SignalListener", "event": "go", "response": {"entries": [
          {"target": "Crier#Crier", "method": "Cry(callback)", "argument": {"entries": [ {"target": "Crier#Crier", "method": "Shout"} ]}},
          {"target": "Crier#Crier", "method": "Answer"} ]}} ]} ]})j";
  ASSERT_TRUE(loader.loadText(text, "main.json", LoadTarget::Scene)) << loader.problems()[0].text();
  world.frame();
  // Here crier and listener sit on the same object, so the clone carries its own target, both for
  // the outer entries and for the entry nested in the callback.
  SceneObject& copy = world.instantiate(*loader.roots()[0]);
  world.frame();
  // Both listeners hear this one signal. Had the nested Shout kept its old target, the original
  // would have recorded "shout" twice and the copy only "(then)".
  assets.find<Signal>("go")->raise();
  const std::vector<std::string> each{"(then)", "shout"};
  EXPECT_EQ(loader.roots()[0]->getComponent<Crier>()->heard, each);
  EXPECT_EQ(copy.getComponent<Crier>()->heard, each);
}

TEST_F(OverloadBinding, ABindingThatFitsNoSignatureIsAProblemAtItsPlace) {
  struct Case {
    const char* entry;
    const char* where;  // below the entry
    const char* message;
  };
  // The place is as narrow as the mistake allows: /method when no signature can be chosen,
  // /argument or /arguments when the count or form is wrong, and /arguments/N for one bad value.
  // Indices in the path start at 0 while the message counts from 1, so /arguments/0 is "argument
  // 1". Errors inside a nested callback extend the path through its own entries.
  const Case cases[] = {
      {R"j({"target": "Crier#Crier", "method": "Cry"})j", "/method",
       "Crier.Cry has several signatures; name one: Cry(), Cry(float), Cry(Signal), Cry(float, Signal), Cry(callback), "
       "Cry(float, Signal, callback)"},
      {R"j({"target": "Crier#Crier", "method": "Cry(int)", "argument": 2})j", "/method", "Crier has no Cry(int)"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float)", "argument": "loud"})j", "/argument",
       "Cry(float) takes float, found text"},
      {R"j({"target": "Crier#Crier", "method": "Cry(Signal)", "argument": "flag"})j", "/argument",
       "'flag' is a SharedBool, not a Signal"},
      {R"j({"target": "Crier#Crier", "method": "Cry()", "argument": 1})j", "/argument", "Cry() takes no argument"},
      {R"j({"target": "Crier#Crier", "method": "Whisper"})j", "/method", "has no operation 'Whisper'"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float"})j", "/method", "is not Name or Name(kind)"},
      {R"j({"target": "Crier#Crier", "mehtod": "Shout"})j", "/mehtod", "unknown entry of a callback"},
      // Several arguments: their count, each one's kind at its place, and callbacks.
      {R"j({"target": "Crier#Crier", "method": "Cry(float, Signal)"})j", "/arguments",
       "Cry(float, Signal) takes 2 arguments: give them as arguments"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float, Signal)", "argument": 1})j", "/argument",
       "Cry(float, Signal) takes 2 arguments: write them as arguments"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float, Signal)", "arguments": [1]})j", "/arguments",
       "Cry(float, Signal) takes 2 arguments, found 1"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float, Signal)", "arguments": ["echo", 1]})j", "/arguments/0",
       "Cry(float, Signal) takes float as argument 1, found text"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float, Signal)", "arguments": [1, "flag"]})j", "/arguments/1",
       "'flag' is a SharedBool, not a Signal"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float, Signal)", "arguments": [1, "echo"], "argument": 1})j",
       "/arguments", "give either argument or arguments, not both"},
      {R"j({"target": "Crier#Crier", "method": "Cry(Signal, float)", "arguments": ["echo", 1]})j", "/method",
       "Crier has no Cry(Signal, float)"},
      {R"j({"target": "Crier#Crier", "method": "Cry(callback)", "argument": "Shout"})j", "/argument",
       "Cry(callback) takes a callback (a callback list"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float, Signal, callback)",
           "arguments": [1, "echo", {"entries": [{"target": "Crier#Crier", "method": "Cry(float)", "argument": true}]}]})j",
       "/arguments/2/entries/0/argument", "Cry(float) takes float, found true/false"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(loader.loadText(scene(c.entry), "bad.json", LoadTarget::Scene)) << c.entry;
    ASSERT_FALSE(loader.problems().empty()) << c.entry;
    // The same loader serves each case, and the first problem has to be this case's own, so
    // problems of an earlier load must not linger in the list.
    const LoadProblem& p = loader.problems()[0];
    EXPECT_EQ(p.file, "bad.json");
    EXPECT_EQ(p.where, std::string("/objects/1/components/0/response/entries/0") + c.where) << c.entry;
    EXPECT_NE(p.what.find(c.message), std::string::npos) << c.entry << ": " << p.what;
    // Runs the world after the refused load, so anything left half made would get its turn here
    // rather than go unnoticed.
    world.frame();
  }
}

TEST_F(OverloadBinding, CodeBindsEachOverloadByItsMemberPointer) {
  // No loader takes part: the object is made in code and the overloads are picked by casts, the
  // counterpart of writing a signature in the JSON.
  SceneObject& object = world.createObject("Crier");
  auto& crier = object.addComponent<Crier>();
  CallbackList list;
  // The value is a double although the overload takes a float; the list accepts it and the call
  // receives 0.25, recorded as "(0.2)".
  list.add(crier, static_cast<void (Crier::*)(float)>(&Crier::Cry), 0.25);
  list.add(crier, static_cast<void (Crier::*)()>(&Crier::Cry));
  list.add(crier, &Crier::Shout);
  // Kept as scene data writes them, so that a clone or a saved copy binds the same ones.
  std::vector<std::string> names;
  // Cry has several signatures, so its entries carry the argument kinds, while Shout is stored by
  // its bare name, the forms the loader accepts.
  for (const CallbackEntry& e : list.entries) names.push_back(e.method);
  EXPECT_EQ(names, (std::vector<std::string>{"Cry(float)", "Cry()", "Shout"}));
  list.invoke();
  EXPECT_EQ(crier.heard, (std::vector<std::string>{"(0.2)", "()", "shout"}));
}

}  // namespace
}  // namespace engine

// Operations with several signatures bound from scene data: each overload is named by the
// kind of its argument, and a binding that fits none is a problem of the load.
#include <gtest/gtest.h>

#include "engine/binding/CallbackList.h"
#include "engine/scene/SceneLoader.h"
#include "shared/SharedBool.h"
#include "shared/SharedKinds.h"
#include "shared/Signal.h"
#include "shared/SignalListener.h"

namespace engine {
namespace {

class Crier final : public Component {
  ENGINE_COMPONENT(Crier, Component)

public:
  std::vector<std::string> heard;

  void Cry() { heard.push_back("()"); }
  void Cry(float loudness) { heard.push_back("(" + std::to_string(loudness).substr(0, 3) + ")"); }
  void Cry(Ref<Signal> echo) { heard.push_back("(" + (echo ? echo->name() : std::string("none")) + ")"); }
  void Shout() { heard.push_back("shout"); }

  static void describe(TypeBuilder<Crier>& t) {
    t.method<Crier>("Cry", &Crier::Cry)
        .method<Crier, float>("Cry", &Crier::Cry)
        .method<Crier, Ref<Signal>>("Cry", &Crier::Cry)
        .method("Shout", &Crier::Shout);
  }
};

struct OverloadBinding : ::testing::Test {
  void SetUp() override {
    registerSharedKinds();
    TypeRegistry::add(typeOf<Crier>());
  }

  // One crier and a listener on "go" whose response is the given entries.
  static std::string scene(const std::string& entries) {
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
  world.instantiate(*loader.roots()[1]);
  world.frame();
  assets.find<Signal>("go")->raise();
  EXPECT_EQ(crier->heard, (std::vector<std::string>{"()", "(0.5)", "(echo)", "shout", "()", "(0.5)", "(echo)", "shout"}));
}

TEST_F(OverloadBinding, ABindingThatFitsNoSignatureIsAProblemAtItsPlace) {
  struct Case {
    const char* entry;
    const char* where;  // below the entry
    const char* message;
  };
  const Case cases[] = {
      {R"j({"target": "Crier#Crier", "method": "Cry"})j", "/method",
       "Crier.Cry has several signatures; name one: Cry(), Cry(float), Cry(Signal)"},
      {R"j({"target": "Crier#Crier", "method": "Cry(int)", "argument": 2})j", "/method", "Crier has no Cry(int)"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float)", "argument": "loud"})j", "/argument",
       "Cry(float) takes float, found text"},
      {R"j({"target": "Crier#Crier", "method": "Cry(Signal)", "argument": "flag"})j", "/argument",
       "'flag' is a SharedBool, not a Signal"},
      {R"j({"target": "Crier#Crier", "method": "Cry()", "argument": 1})j", "/argument", "Cry() takes no argument"},
      {R"j({"target": "Crier#Crier", "method": "Whisper"})j", "/method", "has no operation 'Whisper'"},
      {R"j({"target": "Crier#Crier", "method": "Cry(float"})j", "/method", "is not Name or Name(kind)"},
      {R"j({"target": "Crier#Crier", "mehtod": "Shout"})j", "/mehtod", "unknown entry of a callback"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(loader.loadText(scene(c.entry), "bad.json", LoadTarget::Scene)) << c.entry;
    ASSERT_FALSE(loader.problems().empty()) << c.entry;
    const LoadProblem& p = loader.problems()[0];
    EXPECT_EQ(p.file, "bad.json");
    EXPECT_EQ(p.where, std::string("/objects/1/components/0/response/entries/0") + c.where) << c.entry;
    EXPECT_NE(p.what.find(c.message), std::string::npos) << c.entry << ": " << p.what;
    world.frame();
  }
}

TEST_F(OverloadBinding, CodeBindsEachOverloadByItsMemberPointer) {
  SceneObject& object = world.createObject("Crier");
  auto& crier = object.addComponent<Crier>();
  CallbackList list;
  list.add(crier, static_cast<void (Crier::*)(float)>(&Crier::Cry), 0.25);
  list.add(crier, static_cast<void (Crier::*)()>(&Crier::Cry));
  list.add(crier, &Crier::Shout);
  // Kept as scene data writes them, so that a clone or a saved copy binds the same ones.
  std::vector<std::string> names;
  for (const CallbackEntry& e : list.entries) names.push_back(e.method);
  EXPECT_EQ(names, (std::vector<std::string>{"Cry(float)", "Cry()", "Shout"}));
  list.invoke();
  EXPECT_EQ(crier.heard, (std::vector<std::string>{"(0.2)", "()", "shout"}));
}

}  // namespace
}  // namespace engine

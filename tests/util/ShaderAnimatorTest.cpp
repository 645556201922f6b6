// Shader parameter animation: how a float parameter advances and completes, the animator's
// running and startable lists on a small scene, the property setters, and scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneLoader.h"
#include "util/MaterialFloatPropertySetter.h"
#include "util/MaterialIntPropertySetter.h"
#include "util/ShaderAnimator.h"

using namespace engine;

namespace {

// Sets only the name and the target; duration and initialValue keep their defaults, which the
// tests rely on.
ShaderParamFloat param(const char* name, float finalValue) {
  ShaderParamFloat p;
  p.param = name;
  p.finalValue = finalValue;
  return p;
}

std::vector<std::string> fieldNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const auto& f : type.fields) names.push_back(f.name);
  return names;
}

struct GlowScene {
  World world;
  SceneObject& bed = world.createObject("Bed");
  // The renderer shares the animator's object, so the animator finds it by itself when no meshes
  // are given.
  MeshRenderer& frame = bed.addComponent<MeshRenderer>();
  ShaderAnimator& animator = bed.addComponent<ShaderAnimator>();

  // The parameters must be in place before the first frame, because the list of startable indices
  // is built from them then.
  explicit GlowScene(std::vector<ShaderParamFloat> params) {
    animator.shaderParams = std::move(params);
    world.frame();  // the first frame: the lists are set up and the animator, idle, sleeps
  }
  // Reads back what was written to the renderer's material, not the animator's own state. A
  // parameter that was never written reads as 0.
  float glow(const char* name = "_Glow") { return frame.material()->getFloat(name); }
};

}  // namespace

TEST(ShaderParamFloat, AdvancesByMagnitudeAndStopsAtTheFinalValue) {
  struct Case {
    float from, step, finalValue, expected;
    bool completed;
  };
  // The rule behind the rows: add the step to the current value, and once the magnitude of the sum
  // reaches that of the final value, take the final value and complete. The sign plays no part, so
  // 0.5 + 0.25 toward -1 stays at 0.75, while -2 + 0.5 toward 1 completes because 1.5 is more than
  // 1.
  const Case cases[] = {
      {0.0f, 0.25f, 1.0f, 0.25f, false},
      {0.9f, 0.1f, 1.0f, 1.0f, true},      // lands on the final value: equal, not past
      {0.95f, 0.1f, 1.0f, 1.0f, true},     // would pass it: takes it
      {1.0f, 0.5f, -1.0f, -1.0f, true},    // |1.5| > |-1|: jumps to -1
      {0.5f, 0.25f, -1.0f, 0.75f, false},  // counts up toward +1 first
      {0.0f, 0.016f, 0.0f, 0.0f, true},    // a final value of 0 completes at once
      {-2.0f, 0.5f, 1.0f, 1.0f, true},     // |-1.5| > 1
  };
  for (const Case& c : cases) {
    ShaderParamFloat p = param("_X", c.finalValue);
    p.initialValue = c.from;
    // Start copies the initial value into the current one. Without it the count would begin at 0,
    // as the fresh parameter below shows.
    p.Start();
    EXPECT_EQ(p.CurrentValue(), c.from);
    p.Update(c.step);
    EXPECT_FLOAT_EQ(p.CurrentValue(), c.expected) << c.from << " + " << c.step << " toward " << c.finalValue;
    EXPECT_EQ(p.IsCompleted(), c.completed) << c.from << " + " << c.step << " toward " << c.finalValue;
  }

  ShaderParamFloat fresh = param("_X", 1.0f);
  fresh.initialValue = 0.5f;
  EXPECT_EQ(fresh.CurrentValue(), 0.0f) << "a new parameter starts at zero, not at its initial value";
  EXPECT_EQ(fresh.duration, 1.0f);
  ShaderParamInfo<float> base;
  base.Update(1.0f);
  EXPECT_FALSE(base.IsCompleted());
  EXPECT_EQ(base.CurrentValue(), 0.0f) << "the base record does nothing";
}

TEST(ShaderAnimator, ATransitionCountsUpAtOneUnitASecondAndCompletesExactlyOnItsFinalValue) {
  // _Glow comes second so that its index, 1, differs from its place in the running list, 0. The
  // lists hold indices into shaderParams.
  GlowScene s({param("_Pulse", 0.5f), param("_Glow", 1.0f)});
  EXPECT_FALSE(s.animator.enabled()) << "nothing running: it sleeps";
  EXPECT_EQ(s.animator.paramDisabled, (std::vector<int>{0, 1}));
  EXPECT_EQ(s.animator.meshes.size(), 2U) << "the own renderer, twice";

  s.animator.StartTransition("_Glow");
  EXPECT_TRUE(s.animator.enabled());
  EXPECT_EQ(s.animator.paramsEnabled, (std::vector<int>{1}));
  EXPECT_EQ(s.animator.paramDisabled, (std::vector<int>{0, 1})) << "a running parameter stays startable";
  s.world.frame();
  // The renderer is listed twice, yet the value moves by one step: the parameter advances once for
  // each running entry, not once for each mesh.
  EXPECT_NEAR(s.glow(), 1.0f / 60.0f, 1e-6f);
  EXPECT_EQ(s.glow("_Pulse"), 0.0f) << "only the started parameter is written";

  int frames = 1;
  float before = s.glow();
  // The running list empties in the frame that completes the transition, so before ends up holding
  // the value of the frame just ahead of it.
  while (!s.animator.paramsEnabled.empty() && frames < 100) {
    before = s.glow();
    s.world.frame();
    ++frames;
  }
  // Sixty steps of 1/60 add up to 1, but rounding may leave the sum a hair short, which costs one
  // more frame.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 61);
  EXPECT_LT(before, 1.0f);
  EXPECT_EQ(s.glow(), 1.0f) << "the last frame writes the final value itself";
  // Starting did not take index 1 out of this list, and completing appends it again, so the list
  // grows with each completed run.
  EXPECT_EQ(s.animator.paramDisabled, (std::vector<int>{0, 1, 1})) << "completed: listed once more";
  s.world.frame();
  EXPECT_FALSE(s.animator.enabled()) << "the first frame with nothing running puts it to sleep";

  // Never reset: started again it re-applies its final value and completes in one frame.
  s.frame.material()->setFloat("_Glow", 0.25f);
  // The current value is still 1 from the first run, so 1 + 1/60 is past the target at once and 1
  // replaces the 0.25 put there to make the write visible.
  s.animator.StartTransition("_Glow");
  s.world.frame();
  EXPECT_EQ(s.glow(), 1.0f);
  EXPECT_TRUE(s.animator.paramsEnabled.empty());
}

TEST(ShaderAnimator, EdgeCasesOfStarting) {
  {
    GlowScene s({param("_Glow", -1.0f)});
    s.animator.StartTransition("_Glow");
    std::vector<float> written;
    // The limit of 80 lies above the 60 or so frames needed and only guards against a transition
    // that never completes.
    for (int i = 0; i < 80 && !s.animator.paramsEnabled.empty(); ++i) {
      s.world.frame();
      written.push_back(s.glow());
    }
    // The check on the last but one value below needs at least two entries.
    ASSERT_GE(written.size(), 2U);
    EXPECT_EQ(written.back(), -1.0f) << "past +1 it jumps to -1";
    // The frame before the jump has counted to about 59/60, or 0.983.
    EXPECT_GT(written[written.size() - 2], 0.98f) << "counting up to +1 first";
    EXPECT_GE(written.size(), 60U);
  }
  {
    GlowScene s({param("_Glow", 0.0f)});
    // A value other than 0 is needed here, since an unwritten parameter would read 0 as well and
    // prove nothing.
    s.frame.material()->setFloat("_Glow", 0.5f);
    s.animator.StartTransition("_Glow");
    s.world.frame();
    EXPECT_EQ(s.glow(), 0.0f) << "a final value of 0 completes in its first frame";
    EXPECT_TRUE(s.animator.paramsEnabled.empty());
  }
  {
    GlowScene s({param("_Glow", 1.0f)});
    s.animator.StartTransition("_glow");
    s.animator.StartTransition("");
    EXPECT_FALSE(s.animator.enabled()) << "an unknown name (names are exact) changes nothing";
    EXPECT_TRUE(s.animator.paramsEnabled.empty());
    EXPECT_EQ(s.animator.paramDisabled, (std::vector<int>{0}));
  }
  {
    GlowScene s({param("_Glow", 1.0f)});
    s.animator.StartTransition("_Glow");
    s.animator.StartTransition("_Glow");
    // Starting does not check whether the parameter is already running; its index is simply
    // appended again.
    EXPECT_EQ(s.animator.paramsEnabled, (std::vector<int>{0, 0}));
    s.world.frame();
    EXPECT_NEAR(s.glow(), 2.0f / 60.0f, 1e-6f) << "listed twice, it advances twice a frame";
  }
}

TEST(ShaderAnimator, TakesTheRenderersOfItsObjectAndActiveDescendantsUnlessGiven) {
  World world;
  SceneObject& root = world.createObject("Root");
  MeshRenderer& own = root.addComponent<MeshRenderer>();
  MeshRenderer& child = world.createObject("Child", &root.transform()).addComponent<MeshRenderer>();
  SceneObject& hidden = world.createObject("Hidden", &root.transform());
  hidden.addComponent<MeshRenderer>();
  // Deactivated before the first frame, when the animator collects its renderers, so this one must
  // be left out.
  hidden.setActive(false);
  ShaderAnimator& found = root.addComponent<ShaderAnimator>();

  SceneObject& other = world.createObject("Other");
  MeshRenderer& given = other.addComponent<MeshRenderer>();
  ShaderAnimator& told = other.addComponent<ShaderAnimator>();
  // One entry is enough to turn the search off: the animator then does not even add the renderer
  // on its own object, as the size of 1 below shows.
  told.meshes.emplace_back(own);
  world.frame();

  ASSERT_EQ(found.meshes.size(), 3U);
  EXPECT_EQ(found.meshes[0].get(), &own);
  // The object's own renderer comes up twice, ahead of the child's. Code that indexes or counts
  // this list must allow for the duplicate.
  EXPECT_EQ(found.meshes[1].get(), &own);
  EXPECT_EQ(found.meshes[2].get(), &child);
  ASSERT_EQ(told.meshes.size(), 1U) << "a list given by the designer is kept";
  told.AddRenderer(given);
  EXPECT_EQ(told.meshes.back().get(), &given);
}

TEST(MaterialPropertySetters, WriteTheRenderersOwnMaterialAndNothingWithoutOne) {
  World world;
  AssetStore assets;
  // Two renderers share this material, so a write that went to the shared one instead of the
  // renderer's own would show up on the twin.
  Material& shared = assets.create<Material>("Cone");
  SceneObject& cone = world.createObject("Cone");
  MeshRenderer& renderer = cone.addComponent<MeshRenderer>();
  MeshRenderer& twin = world.createObject("Twin").addComponent<MeshRenderer>();
  renderer.setSharedMaterial(&shared);
  twin.setSharedMaterial(&shared);
  auto& floats = cone.addComponent<MaterialFloatPropertySetter>();
  auto& ints = cone.addComponent<MaterialIntPropertySetter>();
  floats.propertyName = "_Dissolve";
  ints.propertyName = "_Flash";

  floats.SetFloat(0.5f);
  floats.SetFloatTween(0.5f);
  ints.SetInt(3);
  // Frames are run so that a tween started without a renderer would have had time to write
  // something.
  world.frames(3);
  EXPECT_TRUE(shared.floats().empty()) << "no renderer: nothing written";
  EXPECT_TRUE(shared.ints().empty());

  floats.renderer = renderer;
  ints.renderer = renderer;
  floats.SetFloat(0.25f);
  ints.SetInt(3);
  EXPECT_EQ(renderer.material()->getFloat("_Dissolve"), 0.25f);
  EXPECT_EQ(renderer.material()->getInt("_Flash"), 3);
  EXPECT_TRUE(shared.floats().empty()) << "the shared material and its other users keep theirs";
  EXPECT_EQ(twin.material()->getFloat("_Dissolve"), 0.0f);

  int completions = 0;
  // Half a second is 30 frames, so the 15 below end in mid-tween.
  floats.duration = 0.5f;
  floats.onComplete.add([&completions] { ++completions; });
  floats.SetFloatTween(1.25f);
  world.frames(15);
  const float halfway = renderer.material()->getFloat("_Dissolve");
  // Only the bounds are checked, because the easing decides the exact value halfway. The lower one
  // holds because the tween starts from the 0.25 already in the material, not from 0.
  EXPECT_GT(halfway, 0.25f);
  EXPECT_LT(halfway, 1.25f);
  EXPECT_EQ(completions, 0);
  // This makes 31 frames in all, one more than the duration needs, to allow for rounding. The end
  // value must then be exact and the completion must have fired once.
  world.frames(16);
  EXPECT_EQ(renderer.material()->getFloat("_Dissolve"), 1.25f);
  EXPECT_EQ(completions, 1);
}

TEST(ShaderAnimationData, SceneDataSetsTheFieldsListedInDeclaredOrder) {
  // The two index lists the animator works with are listed fields too, not just the designer's
  // settings.
  EXPECT_EQ(fieldNames(typeOf<ShaderAnimator>()),
            (std::vector<std::string>{"shaderParams", "meshes", "paramsEnabled", "paramDisabled"}));
  EXPECT_EQ(fieldNames(typeOf<ShaderParamFloat>()),
            (std::vector<std::string>{"param", "duration", "initialValue", "finalValue"}));
  EXPECT_EQ(fieldNames(typeOf<MaterialFloatPropertySetter>()),
            (std::vector<std::string>{"propertyName", "duration", "ease", "renderer", "onComplete"}));
  EXPECT_EQ(fieldNames(typeOf<MaterialIntPropertySetter>()), (std::vector<std::string>{"propertyName", "renderer"}));
  EXPECT_EQ(MaterialFloatPropertySetter().duration, 1.0f);

  World world;
  AssetStore assets;
  // The types must be registered before the text is loaded, since the loader looks components up
  // by name.
  registerRenderTypes();
  TypeRegistry::add(typeOf<ShaderAnimator>());
  TypeRegistry::add(typeOf<MaterialIntPropertySetter>());
  SceneLoader loader(world, assets);
  // The setter's renderer is given as an object name and must resolve to the MeshRenderer on that
  // object. The animator gets no meshes and finds its own.
  const bool loaded = loader.loadText(R"({
    "objects": [
      { "name": "Bed", "components": [
        { "component": "MeshRenderer" },
        { "component": "ShaderAnimator",
          "shaderParams": [ { "param": "_Glow", "duration": 2, "initialValue": 0, "finalValue": 0.5 } ] },
        { "component": "MaterialIntPropertySetter", "propertyName": "_Flash", "renderer": "Bed" } ] } ] })",
                                      "glow.json", LoadTarget::Scene);
  // Problems are reported before the fatal check, so that a failed load still says why.
  for (const auto& p : loader.problems()) ADD_FAILURE() << p.text();
  ASSERT_TRUE(loaded);
  SceneObject& bed = *world.findObject("Bed");
  auto& animator = *bed.getComponent<ShaderAnimator>();
  ASSERT_EQ(animator.shaderParams.size(), 1U);
  EXPECT_EQ(animator.shaderParams[0].duration, 2.0f);
  world.frame();
  animator.StartTransition("_Glow");
  // At one unit a second 0.5 takes about 30 frames, so 40 are enough. The duration of 2 does not
  // slow the count: stretched over it, 40 frames would reach only about 0.33 or less.
  world.frames(40);
  EXPECT_EQ(bed.getComponent<MeshRenderer>()->material()->getFloat("_Glow"), 0.5f);
  bed.getComponent<MaterialIntPropertySetter>()->SetInt(1);
  EXPECT_EQ(bed.getComponent<MeshRenderer>()->material()->getInt("_Flash"), 1);
}

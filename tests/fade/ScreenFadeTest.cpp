// The camera fades: the opacity under its tweens, the events and callbacks between and
// after the halves, and the full-screen pass each frame, plain and through the mask.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneLoader.h"
#include "fade/Fade.h"
#include "fade/FadeCamera.h"
#include "level/WispTypes.h"

namespace {

using engine::DrawKind;
using engine::Ref;

// A camera with a fade of kind F, frames of 0.1 s, and a recording backend that keeps what
// each frame's pass drew.
template <class F>
struct Stage {
  // Each world.frame() advances the clock by exactly 0.1 s whatever the real time, so the tests
  // can turn a duration into a frame count: 0.5 s is five frames.
  engine::World world{std::make_unique<engine::FixedStepClock>(0.1f)};
  engine::ScriptedInput screen;
  engine::RecordingGraphicsBackend gpu{&world};
  engine::AssetStore assets;
  FixedFloat& duration = assets.create<FixedFloat>("fadeDuration");
  Signal& covered = assets.create<Signal>("covered");
  Signal& shown = assets.create<Signal>("shown");
  engine::Texture& mask = assets.create<engine::Texture>("mask");
  engine::SceneObject& eye = world.createObject("Main Camera");
  F* fade = nullptr;
  std::vector<std::string> heard;

  explicit Stage(bool startFaded = false, bool useTexture = false) {
    screen.setScreenSize({40.0f, 40.0f});
    world.setInputBackend(&screen);
    world.service<engine::RenderService>().setBackend(&gpu);
    duration.setInitialValue(1.0f);
    mask.resize(4, 4, engine::Color::white());
    // The opacity goes into the text at the moment the event is raised, so one comparison of heard
    // checks both the order of the events and how covered the picture was.
    covered.bind(eye, [this] { heard.push_back("covered at " + opacityText()); });
    shown.bind(eye, [this] { heard.push_back("shown at " + opacityText()); });
    // The object stays inactive while its components are added and filled in, so the fade is first
    // active with its duration, flags and mask already set.
    eye.setActive(false);
    eye.addComponent<engine::Camera>();
    fade = &eye.addComponent<F>();
    fade->fadeDuration = Ref<FixedFloat>(duration);
    fade->startFaded = startFaded;
    fade->useTexture = useTexture;
    fade->maskTexture = Ref<engine::Texture>(mask);
    eye.setActive(true);
  }
  // The backends are declared after the world and so are destroyed before it. Detaching them here
  // keeps the world from holding pointers to dead members while it is torn down.
  ~Stage() {
    world.service<engine::RenderService>().setBackend(nullptr);
    world.setInputBackend(nullptr);
  }

  // Cuts the six decimals of to_string to two without rounding: 0.999999 gives "0.99", so "1.00"
  // means that the fade really reached its end.
  std::string opacityText() const { return std::to_string(fade->opacity()).substr(0, 4); }
  // The opacity after each of `count` frames.
  std::vector<float> run(int count) {
    std::vector<float> seen;
    for (int i = 0; i < count; ++i) {
      world.frame();
      // Repeated 0.1 s steps gather float error, so each value is rounded to hundredths. The
      // result is the float nearest to that decimal, the same one a literal such as 0.3f gives,
      // and whole lists can be compared with ==.
      seen.push_back(std::round(fade->opacity() * 100.0f) / 100.0f);
    }
    return seen;
  }
  // The last record is dereferenced without a null check, so run at least one frame before calling
  // this.
  const engine::DrawRecord& lastPass() const { return *gpu.last(); }
};

using Floats = std::vector<float>;

// Three frames at opacity 1 must give three copies and no blit. The material is loaded all the
// same, ready for the first fade.
TEST(ScreenFade, AtRestThePlainPassCopiesAndNeverRunsItsMaterial) {
  Stage<Fade> s;
  s.run(3);
  EXPECT_EQ(s.gpu.recordsOf(DrawKind::Blit).size(), 0u);
  EXPECT_EQ(s.gpu.recordsOf(DrawKind::Copy).size(), 3u);
  EXPECT_TRUE(s.lastPass().toScreen);
  ASSERT_NE(s.fade->material(), nullptr);
  EXPECT_EQ(s.fade->material()->shaderName(), "FadeCameraShader") << "loaded by path";
  EXPECT_EQ(Fade::Instance.get(), s.fade);
}

TEST(ScreenFade, StartFadedDrawsTheFirstFrameCoveredThenRevealsOverTheDuration) {
  Stage<FadeCamera> s(true);
  s.fade->color = {0.2f, 0.4f, 0.6f, 1.0f};
  // One frame by itself, so that the covered picture can be checked before the fade in has moved
  // the opacity away from 0.
  s.world.frame();
  const engine::DrawRecord& first = s.lastPass();
  ASSERT_EQ(first.kind, DrawKind::Blit);
  EXPECT_EQ(first.material.shaderName(), "Hidden/FadeCameraShader") << "found by name";
  EXPECT_EQ(first.material.getFloat("_opacity"), 0.0f) << "the first frame shows only the colour";
  EXPECT_EQ(first.material.color(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  // The first frame's tween step is the fade in's start: then 0.1 s a frame up to 1 s.
  EXPECT_EQ(s.run(10), (Floats{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}));
  // The tenth step brought the opacity to 1, so the pass is back to a plain copy.
  EXPECT_EQ(s.lastPass().kind, DrawKind::Copy);
  EXPECT_EQ(FadeCamera::Instance.get(), s.fade);
}

// The opacity written straight through the fade's listed field, as designer data would.
void setOpacity(ScreenFade& fade, float value) {
  *static_cast<float*>(engine::typeOf<Fade>().findField("opacity")->address(&fade)) = value;
}

// The two cases bracket the snapping threshold: 0.00005 below 1 counts as rest, and 0.0002 below
// does not. The second value must also come through the frame unchanged, hence the exact
// comparison.
TEST(ScreenFade, NearRestIsSnappedToOneAndCopiedButTwoTenThousandthsBelowRunsThePass) {
  struct Case {
    float opacity;
    DrawKind pass;
    float after;
  };
  for (const Case c : {Case{1.0f - 0.00005f, DrawKind::Copy, 1.0f}, Case{1.0f - 0.0002f, DrawKind::Blit, 1.0f - 0.0002f}}) {
    Stage<Fade> s;
    setOpacity(*s.fade, c.opacity);
    s.world.frame();
    EXPECT_EQ(s.lastPass().kind, c.pass) << c.opacity;
    EXPECT_EQ(s.fade->opacity(), c.after) << c.opacity;
  }
}

TEST(ScreenFade, TheTexturePassRunsThroughTheMaskAtEveryOpacity) {
  Stage<Fade> s(false, true);
  s.fade->color = {1.0f, 0.0f, 0.0f, 1.0f};
  s.world.frame();
  const engine::DrawRecord& rest = s.lastPass();
  ASSERT_EQ(rest.kind, DrawKind::Blit) << "opacity 1 too";
  EXPECT_EQ(rest.material.shaderName(), "FadeCameraTextureShader");
  EXPECT_EQ(rest.material.getFloat("_MaskValue"), 1.0f);
  EXPECT_EQ(rest.material.getColor("_MaskColor"), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(rest.material.getTexture("_MaskTex"), s.mask.id());
  EXPECT_EQ(rest.material.getTexture("_MainTex"), rest.source) << "the camera's picture is the pass's source";
  // Over 0.5 s each frame takes 0.2 off the opacity, so three frames bring it from 1 to 0.4, and
  // the mask value has to follow.
  s.fade->FadeOut(0.5f);
  s.run(3);
  EXPECT_FLOAT_EQ(s.lastPass().material.getFloat("_MaskValue"), 0.4f);
}

TEST(ScreenFade, ACompleteFadeCoversInItsTimeAndUncoversInTheNext) {
  Stage<Fade> s;
  s.fade->FadeComplete(0.5f);
  // The time given is for each half, not for the whole: five frames down in steps of 0.2, then
  // five frames up.
  EXPECT_EQ(s.run(10), (Floats{0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
  Stage<Fade> plain;
  plain.fade->FadeComplete();  // fadeDuration for each half, read as the half starts
  plain.run(5);
  // Changed halfway through the first half, which began with 1 s. That half still needs its other
  // five frames to reach 0, while the second half starts later, reads 0.5 s and takes five frames
  // instead of ten.
  plain.duration.setInitialValue(0.5f);
  plain.run(5);
  EXPECT_EQ(plain.fade->opacity(), 0.0f) << "the running half keeps the time it started with";
  EXPECT_EQ(plain.run(5), (Floats{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
}

TEST(ScreenFade, EventsBetweenAndAfterAreRaisedOnceWhileCoveredAndWhenShown) {
  Stage<Fade> s;
  s.fade->FadeCompleteWithEventBetween(Ref<Signal>(s.covered));
  // Two halves of 1 s take 20 frames. The five to spare would show an event raised a second time.
  s.run(25);
  s.fade->FadeCompleteWithEventAfter(Ref<Signal>(s.shown));
  s.run(25);
  EXPECT_EQ(s.heard, (std::vector<std::string>{"covered at 0.00", "shown at 1.00"}));

  // Callbacks in their place, absent ones skipped.
  std::vector<std::string> order;
  s.fade->FadeIn(0.2f, Ref<Signal>(s.shown), [&] { order.push_back("callback after " + s.heard.back()); });
  // Empty callbacks must be skipped at the point where they would run, between the halves and
  // after them, without upsetting the fade in that runs at the same time. Two halves of 0.2 s end
  // within the six frames below.
  s.fade->FadeCompleteWithEventBetween(0.2f, ScreenFade::Callback{});
  s.fade->FadeCompleteWithEventAfter(0.2f, ScreenFade::Callback{});
  s.run(6);
  EXPECT_EQ(order, (std::vector<std::string>{"callback after shown at 1.00"})) << "the event before the callback";
}

TEST(ScreenFade, AFadeStartedDuringAnotherLeavesBothRunningAndBothComplete) {
  Stage<Fade> s;
  s.fade->FadeOut(0.5f);
  s.run(2);
  std::vector<std::string> done;
  s.fade->FadeIn(0.5f, [&] { done.push_back("in"); });
  // Started last but shortest: it ends after three frames and the fade in after five, so the
  // callbacks arrive by duration and not by starting order. A fade that cancelled the others would
  // lose "in".
  s.fade->FadeOut(0.3f, [&] { done.push_back("out"); });
  s.run(6);
  EXPECT_EQ(done, (std::vector<std::string>{"out", "in"}));
}

TEST(ScreenFade, SceneDataBindsTheOverloadsByTheirSignatures) {
  // Every listed operation, and the ones scene data reaches by signature.
  const engine::TypeInfo& type = engine::typeOf<FadeCamera>();
  std::vector<std::string> names;
  // Operations are looked up by their full signature text, because the name alone does not tell
  // one overload from another. Renaming a parameter type in a signature breaks scene data that
  // spells it the old way.
  for (const char* op :
       {"FadeOut()", "FadeOut(float)", "FadeOut(Signal)", "FadeOut(callback)", "FadeOut(float, callback)", "FadeIn()",
        "FadeIn(float)", "FadeIn(Signal)", "FadeIn(callback)", "FadeIn(float, callback)", "FadeIn(float, Signal, callback)",
        "FadeComplete()", "FadeComplete(float)", "FadeCompleteWithEventBetween(Signal)",
        "FadeCompleteWithEventBetween(callback)", "FadeCompleteWithEventBetween(float, Signal)",
        "FadeCompleteWithEventBetween(float, callback)", "FadeCompleteWithEventAfter(Signal)",
        "FadeCompleteWithEventAfter(callback)", "FadeCompleteWithEventAfter(float, Signal)",
        "FadeCompleteWithEventAfter(float, callback)"})
    EXPECT_NE(type.findOperation(op), nullptr) << op;
  std::vector<std::string> fields;
  type.forEachField([&](const engine::FieldInfo& f) { fields.push_back(f.name); });
  // The whole list is compared, so a field that is added, dropped or moved in the listing fails
  // here.
  EXPECT_EQ(fields, (std::vector<std::string>{"startFaded", "color", "fadeDuration", "fadeEaseType", "useTexture",
                                               "maskTexture", "opacity"}));
}

TEST(ScreenFade, SceneDataRunsTheCallbackAndSeveralArgumentOverloads) {
  // Bound in scene data: a fade in of 0.2 s that raises "shown" and then calls back, and a
  // complete fade whose callback between the halves runs while the picture is covered.
  registerWispTypes();
  Stage<Fade> s;
  // The loader works on the stage's own world and store, which lets the text refer to "shown" and
  // "Main Camera#Fade" although it declares neither.
  engine::SceneLoader loader(s.world, s.assets);
  // The two listeners form a chain. Raising "go" fades in, raises "shown" and then "back"; "back"
  // starts a complete fade, whose callback raises "between" once the picture is covered.
  const char* text = R"j({"assets": [ {"asset": "Signal", "name": "go"}, {"asset": "Signal", "name": "back"},
                                     {"asset": "Signal", "name": "between"} ],
    "objects": [ {"name": "Wiring", "components": [ {"component": "SignalListener", "event": "go", "response": {"entries": [
      {"target": "Main Camera#Fade", "method": "FadeIn(float, Signal, callback)",
       "arguments": [0.2, "shown", {"entries": [ {"target": "back", "method": "Raise"} ]}]} ]}},
      {"component": "SignalListener", "event": "back", "response": {"entries": [
      {"target": "Main Camera#Fade", "method": "FadeCompleteWithEventBetween(callback)",
       "argument": {"entries": [ {"target": "between", "method": "Raise"} ]}} ]}} ]} ]})j";
  ASSERT_TRUE(loader.loadText(text, "fades.json", engine::LoadTarget::Scene)) << loader.problems()[0].text();
  s.world.frame();
  s.assets.find<Signal>("back")->bind(s.eye, [&] { s.heard.push_back("back at " + s.opacityText()); });
  s.assets.find<Signal>("between")->bind(s.eye, [&] { s.heard.push_back("between at " + s.opacityText()); });
  s.duration.setInitialValue(0.3f);
  // Covers the picture first, so that the fade in started by "go" has something to reveal.
  s.fade->FadeOut(0.1f);
  s.run(2);
  s.assets.find<Signal>("go")->raise();
  // The fade in takes two frames and the two halves of 0.3 s take six, so twelve frames leave room
  // for the whole chain to finish and come to rest at 1.
  s.run(12);
  EXPECT_EQ(s.heard, (std::vector<std::string>{"shown at 1.00", "back at 1.00", "between at 0.00"}))
      << "the event before the callback, and the callback between the halves while covered";
  EXPECT_EQ(s.fade->opacity(), 1.0f);
}

}  // namespace

// The theme setters: each carries its kind of value onto its target; a missing key leaves
// object targets alone but turns colours transparent black and floats to -1; a value of
// the wrong kind, an absent theme or an absent target change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "level/WispTypes.h"
#include "support/Fields.h"
#include "theme/ImageThemeSetter.h"
#include "theme/MaterialThemeSetter.h"
#include "theme/MeshThemeSetter.h"
#include "theme/ParticleColorThemeSetter.h"
#include "theme/PrefabThemeSetter.h"
#include "theme/ShaderFloatThemeSetter.h"
#include "theme/SpriteThemeSetter.h"
#include "theme/ThemeSignal.h"

namespace {

using engine::Color;
using engine::Ref;
using testing_support::field;

// Its red, green and blue differ from those of white, the starting colour, and of transparent
// black, the fallback, so the three states cannot be confused.
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// One theme with an entry for every kind of setter. The sun, wood and square are what targets show
// at the start; the moon, stone and round mesh are what the theme puts there. The world and the
// store come first because the references after them are initialised from them.
struct Scene {
  engine::World world;
  engine::AssetStore assets;
  engine::Sprite& moon = assets.create<engine::Sprite>("moon");
  engine::Sprite& sun = assets.create<engine::Sprite>("sun");
  engine::Material& stone = assets.create<engine::Material>("stone");
  engine::Material& wood = assets.create<engine::Material>("wood");
  engine::Mesh& round = assets.create<engine::Mesh>("round");
  engine::Mesh& square = assets.create<engine::Mesh>("square");
  engine::SceneObject& lamp = world.createTemplate("Lamp");
  ThemeData& theme = assets.create<ThemeData>("night");
  Ref<ThemeData> night{theme};

  Scene() {
    // A pose away from the origin, so that a test can tell whether an instance took it over.
    lamp.transform().setLocalPosition({1, 2, 3});
    theme.themeRefereceValues.add("sprite", Ref<engine::EngineObject>(moon));
    theme.themeRefereceValues.add("material", Ref<engine::EngineObject>(stone));
    theme.themeRefereceValues.add("mesh", Ref<engine::EngineObject>(round));
    theme.themeRefereceValues.add("decoration", Ref<engine::EngineObject>(lamp));
    theme.themeColorValues.add("color", kBlue);
    theme.themeFloatValues.add("glow", 0.75f);
  }
  engine::SceneObject& object(const std::string& name) { return world.createObject(name); }
};

// One setter of each kind on a target in its starting state: `key` to look up, `wrongKey`
// a key holding a value of another kind, `read` what the target shows now (as text).
struct Kind {
  const char* name;
  const char* key;
  // Null for the colour and float kinds, which skip the check with a value of another kind.
  const char* wrongKey;
  // Builds the target in either case; without `withTarget` the setter's reference to it is left
  // empty, so `read` still has something to look at.
  std::function<BaseThemeSetter&(Scene&, bool withTarget)> make;
  // Finds the target by its type in the world, so a scene must hold a single component of that
  // type; the tests therefore build a new Scene for each kind.
  std::function<std::string(Scene&)> read;
  const char* start;    // what the target shows before
  const char* applied;  // after the theme
  // Counted from the starting state. Where it equals `start`, the setter leaves its target alone
  // on a miss; where it differs, it is the fallback written out.
  const char* missing;  // after a theme without the key
};

std::string colorText(const Color& c) {
  // Four characters keep two decimals of a channel from 0 to 1, cut and not rounded: 0.9 is
  // written as 0.900000 and gives 0.90.
  return std::to_string(c.r).substr(0, 4) + " " + std::to_string(c.g).substr(0, 4) + " " +
         std::to_string(c.b).substr(0, 4) + " " + std::to_string(c.a).substr(0, 4);
}
std::string nameOf(const engine::EngineObject* o) { return o != nullptr ? o->name() : "none"; }

// A setter beside its target, pointed at it when `withTarget`.
template <class Setter, class Target>
Setter& setterOn(const char* targetField, Target& target, bool withTarget) {
  // The keyword `template` is required because the type of the object depends on a template
  // parameter.
  auto& setter = target.object().template addComponent<Setter>();
  // The reference field is reached by its name, so `targetField` must be spelled as the setter
  // lists it.
  if (withTarget) field<Ref<Target>>(setter, targetField) = Ref<Target>(target);
  return setter;
}

std::vector<Kind> kinds() {
  // The functions take the scene as an argument and keep nothing of it, so the same rows serve any
  // number of scenes. The texts at the end of a row are its start, applied and missing states.
  return {
      {"image sprite", "sprite", "material",
       [](Scene& s, bool t) -> BaseThemeSetter& {
         auto& image = s.object("Img").addComponent<engine::Image>();
         // The sprite starts as the sun, so that a change to the moon and a target left alone can
         // be told apart.
         image.sprite = Ref<engine::Sprite>(s.sun);
         return setterOn<ImageThemeSetter>("image", image, t);
       },
       [](Scene& s) { return nameOf(s.world.findObjectOfType<engine::Image>()->sprite.get()); }, "sun", "moon", "sun"},
      {"image colour", "color", nullptr,
       [](Scene& s, bool t) -> BaseThemeSetter& {
         auto& image = s.object("Img").addComponent<engine::Image>();
         auto& setter = setterOn<ImageThemeSetter>("image", image, t);
         // The row above leaves the theme type at its default, which handles the sprite; the
         // colour has to be chosen.
         static_cast<ImageThemeSetter&>(setter).themeType = ImageThemeType::Color;
         return setter;
       },
       [](Scene& s) { return colorText(s.world.findObjectOfType<engine::Image>()->color); }, "1.00 1.00 1.00 1.00",
       "0.10 0.20 0.90 1.00", "0.00 0.00 0.00 0.00"},
      {"sprite renderer sprite", "sprite", "mesh",
       [](Scene& s, bool t) -> BaseThemeSetter& {
         auto& r = s.object("Spr").addComponent<engine::SpriteRenderer>();
         // Set through the renderer's own method, since the sprite is read back through one as
         // well.
         r.setSprite(&s.sun);
         return setterOn<SpriteThemeSetter>("spriteRenderer", r, t);
       },
       [](Scene& s) { return nameOf(s.world.findObjectOfType<engine::SpriteRenderer>()->sprite()); }, "sun", "moon",
       "sun"},
      {"sprite renderer colour", "color", nullptr,
       [](Scene& s, bool t) -> BaseThemeSetter& {
         auto& r = s.object("Spr").addComponent<engine::SpriteRenderer>();
         auto& setter = setterOn<SpriteThemeSetter>("spriteRenderer", r, t);
         // As with the image, the colour is handled only when the theme type asks for it.
         static_cast<SpriteThemeSetter&>(setter).themeType = SpriteThemeType::Color;
         return setter;
       },
       [](Scene& s) { return colorText(s.world.findObjectOfType<engine::SpriteRenderer>()->color()); },
       "1.00 1.00 1.00 1.00", "0.10 0.20 0.90 1.00", "0.00 0.00 0.00 0.00"},
      {"material", "material", "sprite",
       [](Scene& s, bool t) -> BaseThemeSetter& {
         auto& r = s.object("Mat").addComponent<engine::MeshRenderer>();
         r.setSharedMaterial(&s.wood);
         auto& setter = r.object().addComponent<MaterialThemeSetter>();
         // Assigned by hand because setterOn would make a reference to MeshRenderer, while this
         // field refers to the base kind Renderer.
         if (t) field<Ref<engine::Renderer>>(setter, "targetRenderer") = Ref<engine::Renderer>(r);
         return setter;
       },
       [](Scene& s) { return nameOf(s.world.findObjectOfType<engine::MeshRenderer>()->sharedMaterial()); }, "wood",
       "stone", "wood"},
      {"mesh", "mesh", "material",
       [](Scene& s, bool t) -> BaseThemeSetter& {
         auto& f = s.object("Mesh").addComponent<engine::MeshFilter>();
         // The square is the starting mesh; the theme's round one replaces it, and a miss leaves
         // whatever is there.
         f.setMesh(&s.square);
         return setterOn<MeshThemeSetter>("meshFilter", f, t);
       },
       [](Scene& s) { return nameOf(s.world.findObjectOfType<engine::MeshFilter>()->mesh()); }, "square", "round",
       "square"},
      {"particle start colour", "color", nullptr,
       [](Scene& s, bool t) -> BaseThemeSetter& {
         auto& p = s.object("Fx").addComponent<engine::ParticleSystem>();
         // Starting from a choice between two colours shows that the setter replaces the whole
         // start value with a constant: the text loses its "among " as well as changing its
         // numbers.
         p.main.startColor = engine::ParticleStartColor::among({Color::white(), Color::black()});
         return setterOn<ParticleColorThemeSetter>("targetParticleSystem", p, t);
       },
       [](Scene& s) {
         const auto& c = s.world.findObjectOfType<engine::ParticleSystem>()->main.startColor;
         return (c.isConstant() ? "" : "among ") + colorText(c.color());
       },
       "among 1.00 1.00 1.00 1.00", "0.10 0.20 0.90 1.00", "0.00 0.00 0.00 0.00"},
      {"shader float", "glow", nullptr,
       [](Scene& s, bool t) -> BaseThemeSetter& {
         auto& r = s.object("Glow").addComponent<engine::MeshRenderer>();
         // The stone material is shared, so a value written into it would reach every renderer
         // using it; the setter is expected to write into the renderer's own material.
         r.setSharedMaterial(&s.stone);
         auto& setter = r.object().addComponent<ShaderFloatThemeSetter>();
         // The property in the material and the key in the theme are separate names: the theme is
         // asked for "glow", the material is given "_Glow".
         setter.shaderPropertyId = "_Glow";
         if (t) field<Ref<engine::Renderer>>(setter, "targetRenderer") = Ref<engine::Renderer>(r);
         return setter;
       },
       [](Scene& s) {
         auto* r = s.world.findObjectOfType<engine::MeshRenderer>();
         // Before the first application the renderer has no material of its own, and 0 stands in
         // for the value.
         const float own = r->hasOwnMaterial() ? r->material()->getFloat("_Glow") : 0.0f;
         // Five characters of the own value and four of the shared one: 0.75 gives "0.750" and the
         // fallback -1 gives "-1.00", while the shared part has to stay "0.00" throughout.
         return std::to_string(own).substr(0, 5) + " shared " + std::to_string(s.stone.getFloat("_Glow")).substr(0, 4);
       },
       "0.000 shared 0.00", "0.750 shared 0.00", "-1.00 shared 0.00"},
  };
}

TEST(ThemeSetters, EachCarriesItsValueAndAMissingKeyLeavesObjectsButClearsColoursAndFloats) {
  for (const Kind& k : kinds()) {
    // A new scene and log for each kind, so that neither targets nor warnings carry over.
    Scene s;
    engine::LogCapture log;
    BaseThemeSetter& setter = k.make(s, true);
    setter.targetId = k.key;
    EXPECT_EQ(k.read(s), k.start) << k.name;
    setter.ApplyTheme({});
    EXPECT_EQ(k.read(s), k.start) << k.name << ": an absent theme does nothing";
    setter.ApplyTheme(s.night);
    EXPECT_EQ(k.read(s), k.applied) << k.name;
    // Neither the absent theme nor the key that was found may have logged a line, which also
    // leaves the log empty for the count of one below.
    EXPECT_TRUE(log.lines().empty()) << k.name;

    setter.targetId = "absentKey";
    setter.ApplyTheme(s.night);
    const std::string afterMiss = k.read(s);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "ThemeData: absentKey theme key not found"), 1u) << k.name;
    // Object setters leave what the theme applied; colour and float setters set the fallback.
    EXPECT_EQ(afterMiss, std::string(k.missing) == k.start ? k.applied : k.missing) << k.name;

    if (k.wrongKey != nullptr) {
      // The warning of the miss above is dropped, so that the check below sees only what the wrong
      // kind causes.
      log.clear();
      setter.targetId = k.wrongKey;
      setter.ApplyTheme(s.night);
      // The kinds with a wrong key are the object kinds, whose target still shows the applied
      // value after the miss.
      EXPECT_EQ(k.read(s), k.applied) << k.name << ": a value of another kind changes nothing";
      EXPECT_TRUE(log.lines().empty()) << k.name << ": and says nothing";
    }
  }
}

TEST(ThemeSetters, WithoutATargetNothingIsLookedUpAndAMissingKeySaysNothing) {
  for (const Kind& k : kinds()) {
    Scene s;
    engine::LogCapture log;
    BaseThemeSetter& setter = k.make(s, false);
    setter.targetId = "absentKey";
    setter.ApplyTheme(s.night);
    EXPECT_EQ(k.read(s), k.start) << k.name;
    // The silence is the proof that no lookup took place: the scene fills all three tables of the
    // theme, and a miss in a filled table logs a warning.
    EXPECT_TRUE(log.lines().empty()) << k.name;
  }
}

TEST(ThemeSetters, AThemeTypeOtherThanSpriteOrColourDoesNothing) {
  Scene s;
  engine::LogCapture log;
  auto& image = s.object("Img").addComponent<engine::Image>();
  auto& imageSetter = setterOn<ImageThemeSetter>("image", image, true);
  auto& renderer = s.object("Spr").addComponent<engine::SpriteRenderer>();
  auto& spriteSetter = setterOn<SpriteThemeSetter>("spriteRenderer", renderer, true);
  // The key holds a real colour and no object. A setter that took an unknown type for a colour
  // would turn its target blue, and one that took it for a sprite would log a miss, so the checks
  // below catch both.
  imageSetter.targetId = spriteSetter.targetId = "color";
  // The enumerations are stepped outside on either side, with 2 here and -1 below.
  imageSetter.themeType = static_cast<ImageThemeType>(2);
  spriteSetter.themeType = static_cast<SpriteThemeType>(-1);
  imageSetter.ApplyTheme(s.night);
  spriteSetter.ApplyTheme(s.night);
  EXPECT_EQ(image.color, Color::white());
  EXPECT_EQ(renderer.color(), Color::white());
  EXPECT_TRUE(log.lines().empty());
}

TEST(PrefabThemeSetter, EachApplicationReplacesItsInstanceAndAMissingTemplateKeepsIt) {
  Scene s;
  engine::SceneObject& holder = s.object("Room");
  // The parent stands away from the origin so that local and world poses differ. The instance
  // should keep the local (1, 2, 3), which is (11, 2, 3) in the world; keeping the world pose
  // instead would give a local x of -9.
  holder.transform().setLocalPosition({10, 0, 0});
  auto& setter = s.object("Decoration").addComponent<PrefabThemeSetter>();
  field<Ref<engine::Transform>>(setter, "parent") = Ref<engine::Transform>(holder.transform());
  setter.targetId = "decoration";

  setter.ApplyTheme(s.night);
  // Applied twice before any frame, so the second call has to remove the instance of the first.
  setter.ApplyTheme(s.night);
  s.world.frame();
  ASSERT_EQ(holder.transform().childCount(), 1u) << "the first instance is gone at the end of the frame";
  engine::SceneObject* instance = setter.instance();
  ASSERT_NE(instance, nullptr);
  // The child that survived must be the instance the setter reports, so the newer one stayed and
  // the older one went.
  EXPECT_EQ(&holder.transform().child(0)->object(), instance);
  // The lamp is a template, and its copy must be an ordinary object of the scene.
  EXPECT_FALSE(instance->isTemplate());
  EXPECT_EQ(instance->transform().localPosition(), engine::Vec3(1, 2, 3)) << "the template's local pose, under the parent";

  for (const char* key : {"absentKey", "material"}) {  // missing, then not a scene object
    setter.targetId = key;
    setter.ApplyTheme(s.night);
    s.world.frame();
    // The same object as before, not an equal copy: neither lookup may remove the old instance
    // before it has a template for a new one.
    EXPECT_EQ(setter.instance(), instance) << key;
    EXPECT_EQ(holder.transform().childCount(), 1u) << key;
  }

  // Without a parent the instance stands at the top of the scene.
  auto& loose = s.object("Loose").addComponent<PrefabThemeSetter>();
  loose.targetId = "decoration";
  loose.ApplyTheme(s.night);
  // No frame is needed here: the instance exists as soon as ApplyTheme returns.
  ASSERT_NE(loose.instance(), nullptr);
  EXPECT_EQ(loose.instance()->transform().parent(), nullptr);
}

// Scene data names the setters, their targets and the listener that hands them the theme.
TEST(ThemeSetters, SceneDataBindsTheThemeEventToTheirApplyTheme) {
  // The scene text names kinds of assets and components, so they are registered before the loader
  // reads it.
  registerWispTypes();
  engine::World world;
  engine::AssetStore assets;
  engine::SceneLoader loader(world, assets);
  // "image" names just the object and gets the Image on it, while the listener's target names the
  // setter itself after the "#". Theme type 1 is the colour, which is why the theme has a colour
  // entry under the setter's key "panel".
  const char* scene = R"({
    "assets": [
      { "asset": "ThemeSignal", "name": "onThemeChanged" },
      { "asset": "ThemeData", "name": "night",
        "themeColorValues": [ { "key": "panel", "value": [0.05, 0.05, 0.1, 0.9] } ] }
    ],
    "objects": [
      { "name": "Panel", "components": [
          { "component": "RectTransform" }, { "component": "Image" },
          { "component": "ImageThemeSetter", "targetId": "panel", "image": "Panel", "themeType": 1 } ] },
      { "name": "Wiring", "components": [
          { "component": "ThemeSignalListener", "event": "onThemeChanged",
            "response": { "entries": [ { "target": "Panel#ImageThemeSetter", "method": "ApplyTheme" } ] } } ] }
    ]
  })";
  // The message is built only when the assertion fails, so the first problem is not touched when
  // the list is empty.
  ASSERT_TRUE(loader.loadText(scene, "main.json", engine::LoadTarget::Scene)) << loader.problems()[0].text();
  // The loaded objects get a frame before the signal is raised, so that the listener is up by
  // then.
  world.frame();
  assets.find<ThemeSignal>("onThemeChanged")->raise(Ref<ThemeData>(assets.find<ThemeData>("night")));
  // The colour came the whole way: signal, listener, setter, lookup of "panel", image.
  EXPECT_EQ(world.findObject("Panel")->getComponent<engine::Image>()->color, (Color{0.05f, 0.05f, 0.1f, 0.9f}));
}

// A setter written without its target takes the one of its kind on its own object when the
// data is loaded; one without such a component, and the prefab setter's parent, stay empty.
TEST(ThemeSetters, LoadedWithoutATargetEachTakesTheOneOnItsOwnObject) {
  registerWispTypes();
  engine::World world;
  engine::AssetStore assets;
  engine::SceneLoader loader(world, assets);
  // The object "Mesh" carries two possible targets and three setters, so each setter has to choose
  // by kind: the filter for the mesh, the renderer for the material and the shader float. "Bare"
  // offers no Image to take.
  ASSERT_TRUE(loader.loadText(R"({ "objects": [
      { "name": "Img", "components": [ { "component": "Image" }, { "component": "ImageThemeSetter" } ] },
      { "name": "Spr", "components": [ { "component": "SpriteRenderer" }, { "component": "SpriteThemeSetter" } ] },
      { "name": "Mesh", "components": [ { "component": "MeshFilter" }, { "component": "MeshRenderer" },
          { "component": "MeshThemeSetter" }, { "component": "MaterialThemeSetter" },
          { "component": "ShaderFloatThemeSetter" } ] },
      { "name": "Fx", "components": [ { "component": "ParticleSystem" }, { "component": "ParticleColorThemeSetter" } ] },
      { "name": "Bare", "components": [ { "component": "ImageThemeSetter" }, { "component": "PrefabThemeSetter" } ] } ] })",
                              "setters.json", engine::LoadTarget::Scene))
      << loader.problems()[0].text();
  // The result is dereferenced unchecked, so the name must be one from the scene above.
  auto on = [&](const char* name) -> engine::SceneObject& { return *world.findObject(name); };
  // The reference's target through the field listing, whatever kind it refers to.
  auto target = [](engine::Component* setter, const char* name) {
    const engine::FieldInfo* f = setter->typeInfo().findField(name);
    // The field gives the id its reference holds, and the id is looked up as an object; for a
    // reference left empty the outcome is null, which the last two cases expect.
    return engine::EngineObject::find(f->ops->refId(f->address(setter)));
  };
  struct Case {
    engine::Component* setter;
    const char* field;
    const engine::EngineObject* expected;
  };
  // No frame has run since loading, so the targets must already be in place when loadText returns.
  // The expected components are compared by address, which shows that a setter took the one on its
  // own object and not another of the same kind.
  const Case cases[] = {
      {on("Img").getComponent<ImageThemeSetter>(), "image", on("Img").getComponent<engine::Image>()},
      {on("Spr").getComponent<SpriteThemeSetter>(), "spriteRenderer", on("Spr").getComponent<engine::SpriteRenderer>()},
      {on("Mesh").getComponent<MeshThemeSetter>(), "meshFilter", on("Mesh").getComponent<engine::MeshFilter>()},
      {on("Mesh").getComponent<MaterialThemeSetter>(), "targetRenderer", on("Mesh").getComponent<engine::MeshRenderer>()},
      {on("Mesh").getComponent<ShaderFloatThemeSetter>(), "targetRenderer", on("Mesh").getComponent<engine::MeshRenderer>()},
      {on("Fx").getComponent<ParticleColorThemeSetter>(), "targetParticleSystem", on("Fx").getComponent<engine::ParticleSystem>()},
      {on("Bare").getComponent<ImageThemeSetter>(), "image", nullptr},
      {on("Bare").getComponent<PrefabThemeSetter>(), "parent", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(target(c.setter, c.field), c.expected) << c.setter->typeInfo().name << "." << c.field;
}

}  // namespace

// The transform, hierarchy, name, layer, preference and component members, each family as
// one table on a small scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Rotation.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/random/Random.h"
#include "util/GameUtilities.h"
#include "util/TransformExtension.h"

using namespace engine;
using GU = GameUtilities;

namespace {

// For values that went through a rotation or a parent's scale and picked up rounding. Where the
// arithmetic is exact, the tests compare with EXPECT_EQ instead.
void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Keeps the order and any repeated names, so a comparison checks the search order as well as the
// matches.
std::vector<std::string> namesOf(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> out;
  for (const SceneObject* o : objects) out.push_back(o->name());
  return out;
}

}  // namespace

TEST(GameUtilitiesChange, ReplacesOnlyTheComponentsGiven) {
  EXPECT_EQ(GU::Change2({1, 2}), Vec2(1, 2));
  // Empty braces stand for an argument that was not given, so x keeps its 1 and only y is
  // replaced.
  EXPECT_EQ(GU::Change2({1, 2}, {}, 5.0f), Vec2(1, 5));
  EXPECT_EQ(GU::Change3({1, 2, 3}, 0.0f), Vec3(0, 2, 3)) << "a given 0 is a value, not an absence";
  EXPECT_EQ(GU::Change3({1, 2, 3}, {}, {}, -1.0f), Vec3(1, 2, -1));
  EXPECT_EQ(GU::Change4({1, 2, 3, 4}, {}, 7.0f, {}, 8.0f), Vec4(1, 7, 3, 8));
}

TEST(GameUtilitiesSetters, EachWritesItsOwnSpaceAndReturnsTheSameTransform) {
  World world;
  // The parent is moved, turned and scaled so that local and world values differ in all three
  // kinds. Its scale is the same on every axis, so the turned child's world scale is simply twice
  // its local one.
  Transform& parent = world.createObject("Parent").transform();
  parent.setPosition({10, 0, 0});
  parent.setLocalEulerAngles({0, 90, 0});
  parent.setLocalScale(Vec3(2.0f));
  Transform& t = world.createObject("Child", &parent).transform();

  // One row per setter, paired with the getter of the same space. Default arguments do not apply
  // through a function pointer, so all three values are passed in every call.
  struct Case {
    const char* what;
    Transform& (*set)(Transform&, GU::Opt, GU::Opt, GU::Opt);
    Vec3 (*read)(const Transform&);
  };
  const Case cases[] = {
      {"SetPosition", &GU::SetPosition, [](const Transform& x) { return x.position(); }},
      {"SetLocalPosition", &GU::SetLocalPosition, [](const Transform& x) { return x.localPosition(); }},
      {"SetLocalScale", &GU::SetLocalScale, [](const Transform& x) { return x.localScale(); }},
      {"SetEulerAngles", &GU::SetEulerAngles, [](const Transform& x) { return x.eulerAngles(); }},
      {"SetLocalEulerAngles", &GU::SetLocalEulerAngles, [](const Transform& x) { return x.localEulerAngles(); }},
      {"SetLossyScale", &GU::SetLossyScale, [](const Transform& x) { return x.lossyScale(); }},
  };
  for (const Case& c : cases) {
    // The pose is set anew for each row because the row before changed it. The local position (1,
    // 2, 3) is doubled, turned a quarter about y and moved by 10, giving (16, 4, -2) in the world.
    // The angles stay clear of quarter turns, where several Euler triples describe one rotation
    // and a value read back could differ.
    t.setLocalPosition({1, 2, 3});
    t.setLocalEulerAngles({10, 20, 30});
    t.setLocalScale({1, 1.5f, 3});
    const Vec3 before = c.read(t);
    // Comparing addresses shows that the setter returns the transform it was given and not a copy.
    // Even with nothing given it reads and writes in its own space, and that round trip must not
    // move the value.
    EXPECT_EQ(&c.set(t, {}, {}, {}), &t) << c.what;
    expectNear(c.read(t), before, std::string(c.what) + " with nothing given writes the value back");
    c.set(t, {}, 40.0f, {});
    expectNear(c.read(t), {before.x, 40.0f, before.z}, std::string(c.what) + " changes y alone");
  }

  Transform& free = world.createObject("Free").transform();
  free.setPosition({5, 0, 7});
  EXPECT_EQ(&GU::SetPosition(free, {}, 2.0f), &free);
  EXPECT_EQ(free.position(), Vec3(5, 2, 7));
  // The returned reference lets a member call follow directly. The two axes not given keep their
  // scale of 1.
  GU::SetLocalScale(free, 2.0f).setPosition({0, 0, 0});  // chained
  EXPECT_EQ(free.localScale(), Vec3(2, 1, 1));
}

TEST(GameUtilitiesSetters, LossyScaleDividesByWhatTheParentsGive) {
  World world;
  Transform& parent = world.createObject("Parent").transform();
  parent.setLocalScale(Vec3(2.0f));
  Transform& t = world.createObject("Child", &parent).transform();
  ASSERT_EQ(t.lossyScale(), Vec3(2.0f));
  // The wanted world scale of 4 is divided by the parent's 2, so the local x becomes 2. On y and z
  // nothing is given, so the present world scale of 2 is divided the same way and the local 1
  // comes back.
  GU::SetLossyScale(t, 4.0f);
  EXPECT_EQ(t.localScale(), Vec3(2, 1, 1));
  EXPECT_EQ(t.lossyScale(), Vec3(4, 2, 2));

  // Dividing 3 by a parent scale of 0 would give infinity, so on that axis the wanted value itself
  // is stored as the local scale. The world scale on x stays 0 all the same, since the parent
  // flattens it.
  parent.setLocalScale({0, 2, 2});
  GU::SetLossyScale(t, 3.0f);
  EXPECT_EQ(t.localScale().x, 3.0f) << "a parent flattened on x leaves the wanted value, not an infinite one";
}

TEST(GameUtilitiesTransforms, CopyAndScaleAround) {
  World world;
  Transform& a = world.createObject("A").transform();
  // The holder's offset and turn separate B's world pose from its local one: the world turn is 45
  // + 30 = 75 degrees, the local one 30. A has no parent, so whatever is copied into it can be
  // read from either space.
  Transform& holder = world.createObject("Holder").transform();
  holder.setPosition({0, 5, 0});
  holder.setLocalEulerAngles({0, 45, 0});
  Transform& b = world.createObject("B", &holder).transform();
  b.setLocalPosition({1, 0, 0});
  b.setLocalEulerAngles({0, 30, 0});

  GU::CopyPositionAndRotatationFrom(a, b);
  expectNear(a.position(), b.position(), "world position copied");
  expectNear(a.eulerAngles(), {0, 75, 0}, "world rotation copied");
  GU::CopyLocalPositionAndRotatationFrom(a, b);
  expectNear(a.localPosition(), {1, 0, 0}, "local position copied");
  expectNear(a.localEulerAngles(), {0, 30, 0}, "local rotation copied");

  Transform& s = world.createObject("S").transform();
  s.setLocalPosition({3, 3, 3});
  s.setLocalScale(Vec3(1.0f));
  // The offset from the pivot is 3 - 1 = 2 on each axis and the x ratio is 2 / 1, so each
  // coordinate becomes 1 + 2 * 2 = 5. With ratios of their own, y would come to 9 and z to 17.
  GU::ScaleAround(s, {1, 1, 1}, {2, 4, 8});
  EXPECT_EQ(s.localScale(), Vec3(2, 4, 8));
  EXPECT_EQ(s.localPosition(), Vec3(5, 5, 5)) << "the x ratio (2) moves all three axes";
}

TEST(GameUtilitiesHierarchy, SearchesByNameAndTagInTheirOrders) {
  World world;
  // A null parent makes a root object. The tag is always written, so an object made without one
  // carries "Untagged".
  auto make = [&](const char* name, SceneObject* parent, const char* tag = "Untagged") -> SceneObject& {
    SceneObject& o = world.createObject(name, parent != nullptr ? &parent->transform() : nullptr);
    o.setTag(tag);
    return o;
  };
  // Root(Hand)
  //   A [Hit]        -> A1 (Hand) [Hit] -> A1a [Hit]
  //   B (inactive)   -> Hand [Hit]
  //   C [Hit]
  SceneObject& root = make("Root", nullptr, "Hit");
  SceneObject& a = make("A", &root, "Hit");
  SceneObject& a1 = make("Hand", &a, "Hit");
  SceneObject& a1a = make("A1a", &a1, "Hit");
  SceneObject& b = make("B", &root);
  SceneObject& b1 = make("Hand", &b, "Hit");
  make("C", &root, "Hit");
  // Only B's own flag goes off; the object below it keeps its flag and is inactive through its
  // parent.
  b.setActive(false);

  EXPECT_EQ(TransformExtension::FindDeep(root.transform(), "Root"), &root.transform()) << "the parent itself first";
  EXPECT_EQ(TransformExtension::FindDeep(a.transform(), "Hand"), &a1.transform());
  EXPECT_EQ(TransformExtension::FindDeep(root.transform(), "Hand"), &a1.transform())
      << "at equal depth, the one under the earlier child";
  // Now "Deep" exists two levels down under B and three levels down under A. A depth-first walk
  // would meet the one under A first, so the expected answer holds only for a search level by
  // level.
  b1.setName("Deep");
  a1a.setName("Deep");
  EXPECT_EQ(TransformExtension::FindDeep(root.transform(), "Deep"), &b1.transform())
      << "the shallower wins over one under an earlier child; inactive ones are searched";
  EXPECT_EQ(TransformExtension::FindDeep(root.transform(), "deep"), nullptr) << "names match exactly";

  // The tag search goes the other way: A's whole branch comes before B's. Root carries the tag too
  // and is still not listed.
  EXPECT_EQ(namesOf(GU::FindObjectsWithTag(root.transform(), "Hit")),
            (std::vector<std::string>{"A", "Hand", "Deep", "Deep", "C"}))
      << "depth first, the parent left out, inactive ones included";
  EXPECT_TRUE(GU::FindObjectsWithTag(root.transform(), "None").empty());

  // A1a has the tag as well, so returning its parent shows that the walk starts one step up.
  EXPECT_EQ(GU::FindParentWithTag(a1a, "Hit"), &a1) << "the nearest ancestor, not the object itself";
  EXPECT_EQ(GU::FindParentWithTag(root, "Hit"), nullptr) << "a root has no ancestor";
  // The one object tagged "Untagged" is B, which is not above A1a, so the walk ends at the root
  // without a match.
  EXPECT_EQ(GU::FindParentWithTag(a1a, "Untagged"), nullptr);
}

TEST(GameUtilitiesHierarchy, ChildrenAreDisabledDestroyedAndRelayered) {
  World world;
  SceneObject& root = world.createObject("Root");
  SceneObject& on = world.createObject("On", &root.transform());
  SceneObject& off = world.createObject("Off", &root.transform());
  SceneObject& underOff = world.createObject("UnderOff", &off.transform());
  SceneObject& underOn = world.createObject("UnderOn", &on.transform());
  off.setActive(false);
  world.frame();

  // UnderOff is switched on itself; it keeps layer 0 because the walk stops at its inactive parent
  // and never reaches it.
  GU::AssignLayerToHierarchy(root, 6);
  EXPECT_EQ(root.layer(), 6);
  EXPECT_EQ(on.layer(), 6);
  EXPECT_EQ(underOn.layer(), 6);
  EXPECT_EQ(off.layer(), 0) << "inactive objects are skipped";
  EXPECT_EQ(underOff.layer(), 0) << "and so is everything below them";

  EXPECT_EQ(&GU::DisableAllChildren(root.transform()), &root.transform());
  EXPECT_FALSE(on.activeSelf());
  // UnderOn's own flag is untouched, though it is inactive in the scene through its parent.
  // Switching On back on would show it again.
  EXPECT_TRUE(underOn.activeSelf()) << "only direct children";

  // Both children are inactive by now and are destroyed all the same. Code that counts children
  // right after this call still sees the old number until the frame is over.
  EXPECT_EQ(&GU::DestroyAllChildren(root.transform()), &root.transform());
  EXPECT_EQ(root.transform().childCount(), 2U) << "destruction waits for the end of the frame";
  world.frame();
  EXPECT_EQ(root.transform().childCount(), 0U);
  // The references taken above point to destroyed objects after that frame, so the check goes by
  // name.
  EXPECT_EQ(world.findObject("UnderOn"), nullptr);
}

TEST(GameUtilitiesNames, CutAtTheFirstClone) {
  World world;
  struct Case {
    const char* name;
    const char* without;
  };
  // The name is cut where "(Clone)" first appears, with that exact spelling, and everything after
  // it goes too. A space in front of it stays, hence "Reaper ", and a name made of nothing else
  // becomes empty.
  for (const Case c : {Case{"Reaper(Clone)", "Reaper"}, Case{"Reaper (Clone)", "Reaper "},
                       Case{"Dot(Clone)(Clone)", "Dot"}, Case{"Bed", "Bed"}, Case{"Bed(clone)", "Bed(clone)"},
                       Case{"(Clone)", ""}}) {
    SceneObject& o = world.createObject(c.name);
    // The getter comes first because the strip below changes the name it reads from.
    EXPECT_EQ(GU::GetNameWithoutClone(o), c.without) << c.name;
    GU::StripCloneFromName(o);
    EXPECT_EQ(o.name(), c.without) << c.name;
  }
  SceneObject& original = world.createTemplate("Dot");
  // Whatever name instantiate() gives the copy, cutting it must lead back to the template's name.
  EXPECT_EQ(GU::GetNameWithoutClone(world.instantiate(original)), "Dot");
}

TEST(GameUtilitiesLayers, ContainsAndTheHighestLayer) {
  const LayerMask three5 = LayerMask::of(3) | LayerMask::of(5);
  struct Has {
    LayerMask mask;
    int layer;
    bool contains;
  };
  // The mask has bits 3 and 5 set, which is 40. Layer numbers beyond 31 wrap round at 32: 35
  // counts as 3 and 37 as 5, both in the mask, while 36 counts as 4 and is not.
  for (const Has c : {Has{three5, 3, true}, Has{three5, 5, true}, Has{three5, 4, false}, Has{three5, 35, true},
                      Has{three5, 37, true}, Has{three5, 36, false}, Has{LayerMask::none(), 0, false},
                      Has{LayerMask::all(), 31, true}})
    EXPECT_EQ(GU::ContainsLayer(c.mask, c.layer), c.contains) << c.mask.bits << " layer " << c.layer;

  struct ToInt {
    std::uint32_t bits;
    int layer;
  };
  // With several bits set the highest one decides, so 3 and 5 together give 5. A run of 25 set
  // bits is 2^25 - 1, which needs one digit more than a float holds and becomes 2^25 there, hence
  // 25 and not 24. The full mask gives 32 in the same way, which is no valid layer index, and an
  // empty mask gives -1.
  for (const ToInt c : {ToInt{1U, 0}, ToInt{1U << 6U, 6}, ToInt{three5.bits, 5}, ToInt{1U << 31U, 31},
                        ToInt{0x01FFFFFFU, 25}, ToInt{0xFFFFFFFFU, 32}, ToInt{0U, -1}})
    EXPECT_EQ(GU::LayerMaskToInt(LayerMask{c.bits}), c.layer)
        << c.bits << " (25 and 32 bits set round up to the next power of two)";
}

TEST(GameUtilitiesPrefs, BooleansAreOneAndZero) {
  World world;
  MemoryPreferences prefs;
  // The world keeps working on this very object: values written through the utilities below are
  // read back from prefs directly.
  world.setPreferences(&prefs);
  prefs.setInt("two", 2);
  prefs.setInt("one", 1);
  struct Case {
    const char* key;
    bool defaultValue;
    bool read;
  };
  // Only a stored 1 reads as true. The stored 2 gives false even though the default is true, so
  // the default counts only when the key is absent.
  for (const Case c : {Case{"two", true, false}, Case{"one", false, true}, Case{"absent", true, true},
                       Case{"absent", false, false}})
    EXPECT_EQ(GU::PrefsGetBool(c.key, c.defaultValue), c.read) << c.key << " default " << c.defaultValue;
  EXPECT_FALSE(GU::PrefsGetBool("absent"));
  GU::PrefsSetBool("audioON", true);
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(prefs.getInt("audioON", -1), 1);
  GU::PrefsSetBool("audioON", false);
  EXPECT_EQ(prefs.getInt("audioON", -1), 0);
  EXPECT_FALSE(prefs.hasKey("absent")) << "reading stores nothing";
}

TEST(GameUtilitiesPrefs, WithoutAWorldTheDefaultAndAnErrorLine) {
  // No World is created in this test, so there are no preferences to reach. Reading falls back to
  // the default, writing stores nothing, and each of the two calls logs one line that names the
  // key.
  LogCapture log;
  EXPECT_TRUE(GU::PrefsGetBool("audioON", true));
  GU::PrefsSetBool("audioON", false);
  EXPECT_EQ(log.count(LogLevel::Error, "\"audioON\""), 2U);
}

namespace {

// An interface outside the Component hierarchy. Among the types here only Barrel implements it,
// and mark() returns the weight, so the numbers tell which objects a search found.
class Marked {
public:
  virtual ~Marked() = default;
  virtual int mark() const = 0;
};

class Crate : public Component {
  ENGINE_COMPONENT(Crate, Component)
public:
  int weight = 1;
  static void describe(TypeBuilder<Crate>& t) { t.field("weight", &Crate::weight); }
};

// The description lists only the fields added here; weight belongs to Crate's description. Copying
// between components goes by the exact type's own list, so this split decides what is copied.
class Barrel final : public Crate, public Marked {
  ENGINE_COMPONENT(Barrel, Crate)
public:
  float fill = 0.5f;
  std::string label = "oil";
  int mark() const override { return weight; }
  static void describe(TypeBuilder<Barrel>& t) { t.field("fill", &Barrel::fill).field("label", &Barrel::label); }
};

}  // namespace

TEST(GameUtilitiesComponents, CopiesOnlyBetweenTheSameTypeAndOnlyItsOwnFields) {
  World world;
  SceneObject& a = world.createObject("A");
  SceneObject& b = world.createObject("B");
  Barrel& from = a.addComponent<Barrel>();
  from.weight = 9;
  from.fill = 0.9f;
  from.label = "water";
  Barrel& to = b.addComponent<Barrel>();

  // On success the target itself is returned, and null means that nothing was copied.
  EXPECT_EQ(GU::GetCopyOf<Barrel>(to, from), &to);
  EXPECT_EQ(to.fill, 0.9f);
  EXPECT_EQ(to.label, "water");
  // The source weighs 9, so a 1 here shows that the inherited field was passed over.
  EXPECT_EQ(to.weight, 1) << "fields of the base type are not the exact type's own";

  Crate& crate = b.addComponent<Crate>();
  EXPECT_EQ(GU::GetCopyOf<Crate>(crate, from), nullptr) << "a Barrel is not copied into a Crate";
  EXPECT_EQ(crate.weight, 1);
  // The template argument fits both objects here, so it is their actual types, Barrel and Crate,
  // that make the copy fail. It is refused in both directions.
  EXPECT_EQ(GU::GetCopyOf<Crate>(to, crate), nullptr);
  EXPECT_EQ(to.weight, 1);

  SceneObject& c = world.createObject("C");
  // The component is added before the copy is tried, and a refused copy does not take it away
  // again. A null result therefore does not mean that the object is unchanged.
  EXPECT_EQ(GU::AddComponent<Crate>(c, from), nullptr) << "T a base of toAdd's type";
  EXPECT_NE(c.getComponent<Crate>(), nullptr) << "the new component stays all the same";
  Barrel* added = GU::AddComponent<Barrel>(c, from);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->label, "water");
}

TEST(GameUtilitiesComponents, ListsByTypeAndInterface) {
  World world;
  SceneObject& root = world.createObject("Root");
  Barrel& rootBarrel = root.addComponent<Barrel>();
  rootBarrel.weight = 1;
  SceneObject& hidden = world.createObject("Hidden", &root.transform());
  hidden.addComponent<Barrel>().weight = 2;
  hidden.setActive(false);
  SceneObject& second = world.createObject("Second");
  Barrel& secondBarrel = second.addComponent<Barrel>();
  secondBarrel.weight = 3;
  Crate& plain = world.createObject("Plain").addComponent<Crate>();

  std::vector<int> marks;
  // The weights are 1, 2 and 3. The missing 2 is the barrel on the inactive child, and the plain
  // crate does not implement the interface.
  for (const Marked* m : GU::FindInterfaces<Marked>()) marks.push_back(m->mark());
  EXPECT_EQ(marks, (std::vector<int>{1, 3})) << "roots in order, inactive objects skipped";

  // The first item is a Transform, and the barrel beside it on the same object is what comes back.
  // The crate's object has no Barrel and drops out, so the result can be shorter than the input.
  const std::vector<Component*> items{&rootBarrel.object().transform(), nullptr, &plain, &secondBarrel};
  const std::vector<Barrel*> barrels = GU::GetItemsAsT<Barrel>(items);
  EXPECT_EQ(barrels, (std::vector<Barrel*>{&rootBarrel, &secondBarrel}))
      << "any component of the object counts; nulls and objects without one are skipped";
}

TEST(GameUtilitiesArrays, RandomElementDrawsOnlyWhenThereIsAChoice) {
  // Seeds the generator, runs the call and returns the next number. Had the call drawn a number
  // itself, this would be a later one in the sequence and would differ from the untouched value.
  auto nextDrawAfter = [](auto&& call) {
    Random::seed(7);
    call();
    return Random::next();
  };
  const std::uint32_t untouched = nextDrawAfter([] {});
  const std::vector<int> empty;
  const std::vector<int> one{4};
  // The element type is spelled out because it cannot be deduced from nullptr. A missing or an
  // empty list gives the type's default value, here 0.
  EXPECT_EQ(nextDrawAfter([&] { EXPECT_EQ(GU::RandomElement<int>(nullptr), 0); }), untouched);
  EXPECT_EQ(nextDrawAfter([&] { EXPECT_EQ(GU::RandomElement(empty), 0); }), untouched);
  EXPECT_EQ(nextDrawAfter([&] { EXPECT_EQ(GU::RandomElement(one), 4); }), untouched);
  const std::vector<std::string> names{"a", "b", "c"};
  std::vector<int> seen(3, 0);
  // The names are single letters, so the distance from 'a' is the index drawn. About 100 hits are
  // expected for each, and the bound of 60 leaves room for chance.
  for (int i = 0; i < 300; ++i) ++seen[static_cast<std::size_t>(GU::RandomElement(names)[0] - 'a')];
  for (int n : seen) EXPECT_GT(n, 60) << "every index is drawn";

  EXPECT_FALSE(GU::HasElements<int>(nullptr));
  EXPECT_FALSE(GU::HasElements(empty));
  EXPECT_TRUE(GU::HasElements(&one));
}

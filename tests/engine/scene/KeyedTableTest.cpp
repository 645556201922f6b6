/*
 * Loads a data asset made of keyed tables from scene JSON and checks both the values and the
 * errors. The first test follows one good asset from text through the loader into its tables, then
 * writes a table back to JSON and reads it into a fresh asset. The second feeds one broken table
 * at a time through the same loader and expects a problem with an exact JSON pointer and no asset
 * in the store. Types have to be registered before a load, since the JSON names them by text.
 */
#include <gtest/gtest.h>

#include "engine/scene/KeyedTable.h"
#include "engine/scene/SceneLoader.h"
#include "shared/FixedFloat.h"
#include "shared/SharedBool.h"
#include "shared/SharedKinds.h"

namespace engine {
namespace {

// A data asset whose fields are keyed tables of the kinds designers write.
class Swatches final : public Asset {
  ENGINE_ASSET(Swatches, Asset)

public:
  // Holds references to the common base, so one table can mix scene objects and assets, as the
  // lamp and speed entries do.
  KeyedTable<Ref<EngineObject>> objects;
  KeyedTable<Color> colors;
  KeyedTable<float> floats;
  // The good scene leaves this table out on purpose, to show an absent table beside the empty
  // floats.
  KeyedTable<Ref<SharedBool>> switches;

  static void describe(TypeBuilder<Swatches>& t) {
    // These strings are the keys the JSON uses and findField looks up; renaming one changes the
    // data format, not just the code.
    t.field("objects", &Swatches::objects)
        .field("colors", &Swatches::colors)
        .field("floats", &Swatches::floats)
        .field("switches", &Swatches::switches);
  }
};

struct KeyedTables : ::testing::Test {
  void SetUp() override {
    registerSharedKinds();
    TypeRegistry::add(typeOf<Swatches>());
  }
  World world;
  AssetStore assets;
  SceneLoader loader{world, assets};
};

TEST_F(KeyedTables, ReadObjectsColoursAndFloatsInWrittenOrderAndTellAbsentFromEmpty) {
  // "wall" and "Wall" are two different keys here, not a duplicate. "Lamp" is an object listed
  // after the assets that refer to it, so references have to work forwards in the file.
  const char* scene = R"({
    "assets": [
      { "asset": "FixedFloat", "name": "speed", "value": 2 },
      { "asset": "Swatches", "name": "day",
        "objects": [ { "key": "lamp", "value": "Lamp" }, { "key": "speed", "value": "speed" },
                     { "key": "none", "value": null } ],
        "colors": [ { "key": "wall", "value": [0.1, 0.2, 0.3, 1] }, { "key": "Wall", "value": [1, 1, 1, 0.5] } ],
        "floats": [] }
    ],
    "objects": [ { "name": "Lamp" } ]
  })";
  ASSERT_TRUE(loader.loadText(scene, "themes.json", LoadTarget::Templates)) << loader.problems()[0].text();
  const Swatches& day = *assets.find<Swatches>("day");

  ASSERT_EQ(day.objects.size(), 3u);
  EXPECT_EQ(day.objects.entries()[0].first, "lamp") << "entries keep the order they were written in";
  ASSERT_EQ(loader.roots().size(), 1u);
  EXPECT_EQ(day.objects.find("lamp")->get(), loader.roots()[0]) << "a template, by its path";
  EXPECT_EQ(day.objects.find("speed")->get(), assets.find("speed"));
  // The key exists with an unassigned value, so find gives a non-null pointer to an empty
  // reference; a key that is not there gives a null pointer, as the next check shows.
  EXPECT_FALSE(day.objects.find("none")->isAssigned());
  EXPECT_EQ(day.objects.find("Lamp"), nullptr) << "keys match exactly, case included";

  EXPECT_EQ(*day.colors.find("wall"), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(*day.colors.find("Wall"), (Color{1.0f, 1.0f, 1.0f, 0.5f}));

  // Three states are kept apart: filled, written as [] (assigned and empty), and left out (not
  // assigned).
  EXPECT_TRUE(day.floats.isAssigned());
  EXPECT_TRUE(day.floats.empty());
  EXPECT_FALSE(day.switches.isAssigned()) << "a table the data leaves out stays absent";

  // Written back, a table reads the same; an absent one writes as null.
  const TypeInfo& type = typeOf<Swatches>();
  EXPECT_EQ(type.findField("switches")->write(&day), Json(nullptr));
  const Json colors = type.findField("colors")->write(&day);
  Swatches again;
  // A minimal reader for the way back: colours hold no references, so resolve has nothing to find,
  // and any reported problem fails the test.
  struct Silent final : DataReader {
    EngineObject* resolve(const Json&, const TypeInfo*, const std::string&) override { return nullptr; }
    void problem(const std::string&, const std::string&) override { ADD_FAILURE() << "no problem expected"; }
  } reader;
  ASSERT_TRUE(type.findField("colors")->read(&again, colors, reader, "/colors"));
  // Compares the entry lists themselves, so the order has to survive the round trip as well as
  // keys and values.
  EXPECT_EQ(again.colors.entries(), day.colors.entries());
}

TEST_F(KeyedTables, EveryProblemIsNamedByFileAndPointerAndNoAssetIsMade) {
  struct Case {
    const char* what;
    const char* table;  // the Swatches field, written into the asset below
    const char* where;
    const char* message;
  };
  // Pointers start with /assets/1 because the asset under test follows the FixedFloat 'flag' at
  // index 0. Duplicates are reported at the key of the later entry, with the place of the first in
  // the message; a missing key or value is reported where it would have stood.
  const Case cases[] = {
      {"duplicate key", R"("floats": [{"key": "glow", "value": 1}, {"key": "glow", "value": 2}])", "/assets/1/floats/1/key",
       "'glow' is written a second time (first at /assets/1/floats/0)"},
      {"duplicate key after a bad value", R"("floats": [{"key": "glow", "value": "x"}, {"key": "glow", "value": 2}])",
       "/assets/1/floats/1/key", "written a second time"},
      {"unknown object", R"("objects": [{"key": "lamp", "value": "Lampp"}])", "/assets/1/objects/0/value",
       "no object or asset named 'Lampp'"},
      {"object of the wrong kind", R"("switches": [{"key": "sound", "value": "flag"}])", "/assets/1/switches/0/value",
       "'flag' is a FixedFloat, not a SharedBool"},
      {"colour of the wrong kind", R"("colors": [{"key": "wall", "value": "red"}])", "/assets/1/colors/0/value",
       "expected"},
      {"float of the wrong kind", R"("floats": [{"key": "glow", "value": [1]}])", "/assets/1/floats/0/value",
       "expected a number"},
      {"a JSON object instead of entries", R"("colors": {"wall": [1, 1, 1, 1]})", "/assets/1/colors",
       "expected a list of {\"key\", \"value\"} entries"},
      {"entry not an object", R"("floats": [3])", "/assets/1/floats/0", "expected an entry"},
      {"missing key", R"("floats": [{"value": 3}])", "/assets/1/floats/0/key", "expected a key"},
      {"empty key", R"("floats": [{"key": "", "value": 3}])", "/assets/1/floats/0/key", "not empty"},
      {"missing value", R"("floats": [{"key": "glow"}])", "/assets/1/floats/0/value", "'glow' has no value"},
      {"unknown entry field", R"("floats": [{"key": "glow", "value": 1, "vlaue": 2}])", "/assets/1/floats/0/vlaue",
       "unknown entry field 'vlaue'"},
  };
  for (const Case& c : cases) {
    // The table text is spliced in as a field of the Swatches asset, so each case supplies only
    // what is wrong. 'flag' and 'Lamp' are there so that references can fail by kind or by a
    // misspelt name.
    const std::string scene = std::string(R"({"assets": [ { "asset": "FixedFloat", "name": "flag", "value": 1 },
      { "asset": "Swatches", "name": "bad", )") + c.table + "} ], \"objects\": [ { \"name\": \"Lamp\" } ] }";
    EXPECT_FALSE(loader.loadText(scene, "themes.json", LoadTarget::Templates)) << c.what;
    ASSERT_FALSE(loader.problems().empty()) << c.what;
    // The case's own problem is the last one (a bad value before a duplicate is one more).
    const LoadProblem& p = loader.problems().back();
    EXPECT_EQ(p.file, "themes.json");
    EXPECT_EQ(p.where, c.where) << c.what;
    EXPECT_NE(p.what.find(c.message), std::string::npos) << c.what << ": " << p.what;
    // The asset's own type and name are valid in each case, so finding it here would mean a
    // half-read asset had been kept.
    EXPECT_EQ(assets.find("bad"), nullptr) << c.what;
  }
}

}  // namespace
}  // namespace engine

/*
 * Checks that shader files are found, parsed and turned into shaders, and that mistakes give a
 * null result and a clear log line. Each test makes its own library and adds folders or shaders to
 * it. It then asks in two ways: find() goes by the name declared inside a file, and load() by the
 * file's path below an added folder. Both must lead to the same Shader object. The first tests use
 * the shipped shader folder, while the fixture writes small files into a temporary folder of its
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ShaderFolder.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ShippedShaders, DeclareWhatTheScreenFadesWrite) {
  ShaderLibrary library;
  library.addFolder(render_test::shippedShaderFolder());
  // One row for each property that must exist under exactly this name and type. A material accepts
  // undeclared names without an error, so a misspelt property in a shader file would otherwise go
  // unnoticed.
  struct Case {
    const char* shader;
    const char* property;
    ShaderPropertyType type;
  };
  const Case cases[] = {
      {"Hidden/FadeCameraShader", "_MainTex", ShaderPropertyType::Texture},
      {"Hidden/FadeCameraShader", "_Color", ShaderPropertyType::Color},
      {"Hidden/FadeCameraShader", "_opacity", ShaderPropertyType::Float},
      {"Hidden/FadeCameraTextureShader", "_MainTex", ShaderPropertyType::Texture},
      {"Hidden/FadeCameraTextureShader", "_MaskTex", ShaderPropertyType::Texture},
      {"Hidden/FadeCameraTextureShader", "_MaskColor", ShaderPropertyType::Color},
      {"Hidden/FadeCameraTextureShader", "_MaskValue", ShaderPropertyType::Float},
      {"FadeCameraShader", "_opacity", ShaderPropertyType::Float},
      {"FadeCameraTextureShader", "_MaskValue", ShaderPropertyType::Float},
  };
  for (const Case& c : cases) {
    const Shader* s = library.find(c.shader);
    ASSERT_NE(s, nullptr) << c.shader;
    const ShaderProperty* p = s->findProperty(c.property);
    ASSERT_NE(p, nullptr) << c.shader << " " << c.property;
    EXPECT_EQ(p->type, c.type) << c.shader << " " << c.property;
    // GLSL ES wants the version directive before anything else in the source, so the check looks
    // at the very start and does not search the whole text.
    EXPECT_TRUE(s->fragmentSource().starts_with("#version 300 es")) << c.shader;
    EXPECT_TRUE(s->vertexSource().starts_with("#version 300 es")) << c.shader;
  }
  // At rest the plain fade shows the picture: opacity 1 over opaque black.
  Material plain(library.find("Hidden/FadeCameraShader"));
  // Nothing has been set on this material, so the reads return the defaults from the shader file.
  EXPECT_FLOAT_EQ(plain.getFloat("_opacity"), 1.0f);
  EXPECT_EQ(plain.color(), Color::black());
  Material masked(library.find("Hidden/FadeCameraTextureShader"));
  EXPECT_FLOAT_EQ(masked.getFloat("_MaskValue"), 1.0f);
}

TEST(ShippedShaders, LoadByPathFromTheResourceFolders) {
  ShaderLibrary library;
  library.addFolder(render_test::shippedShaderFolder());
  Shader* plain = library.load("FadeCameraShader");
  Shader* masked = library.load("FadeCameraTextureShader");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(masked, nullptr);
  EXPECT_EQ(plain->name(), "FadeCameraShader");
  EXPECT_EQ(masked->name(), "FadeCameraTextureShader");
  // The pointers are compared, not the contents: a repeated load must return the object already
  // held, with or without the file extension.
  EXPECT_EQ(library.load("FadeCameraShader"), plain) << "read once";
  EXPECT_EQ(library.load("FadeCameraShader.shader"), plain);
  EXPECT_EQ(library.find("FadeCameraShader"), plain);
  // Path and declared name happen to be alike for this shader, so both lookups can be given the
  // same text.
  EXPECT_EQ(library.load("Hidden/FadeCameraShader"), library.find("Hidden/FadeCameraShader"));
}

TEST(ShaderLibrary, UnknownNamesAndPathsGiveNullAndOneErrorLineEach) {
  ShaderLibrary library;
  library.addFolder(render_test::shippedShaderFolder());
  LogCapture log;
  EXPECT_EQ(library.find("Hidden/NoSuchShader"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error, "no shader named 'Hidden/NoSuchShader'"), 1U);
  EXPECT_EQ(library.load("NoSuchShader"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error, "no shader at path 'NoSuchShader'"), 1U);
  // One path climbs out of the folder, one is absolute and one is empty. The first would lead back
  // to an existing file in the shipped folder, so it is refused for its form and not because
  // nothing is there.
  for (const char* outside : {"../shaders/FadeCameraShader", "/etc/passwd", ""}) {
    log.clear();
    EXPECT_EQ(library.load(outside), nullptr) << outside;
    EXPECT_EQ(log.count(LogLevel::Error, "refused"), 1U) << outside;
  }
}

TEST(ShaderLibrary, ShadersMadeInCodeAreFoundByNameAndKeepTheirName) {
  ShaderLibrary library;
  // The library takes ownership and returns a reference to the shader it keeps, which the later
  // lookups must match.
  Shader& flat = library.add(std::make_unique<Shader>("Test/Flat"));
  EXPECT_EQ(library.find("Test/Flat"), &flat);
  LogCapture log;
  // A second shader of the same name does not replace the first: the call warns, returns the one
  // already held and leaves the size at 1. Pointers handed out earlier thus stay valid.
  Shader& again = library.add(std::make_unique<Shader>("Test/Flat"));
  EXPECT_EQ(&again, &flat);
  EXPECT_EQ(log.count(LogLevel::Warning, "Test/Flat"), 1U);
  EXPECT_EQ(library.size(), 1U);
}

class ShaderFilesTest : public ::testing::Test {
protected:
  // The process id and the test's name keep runs at the same time, and tests within a run, out of
  // each other's files.
  fs::path folder = fs::temp_directory_path() / ("wisp-shaders-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override {
    // With an error code remove_all reports failure through it instead of throwing, so a failed
    // cleanup does not fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Parent folders are made first, so names such as "Sub/Good.shader" work. The stream is a
  // temporary that closes at the end of its statement, so the whole text is on disk before a
  // library reads it.
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << text;
  }
};

TEST_F(ShaderFilesTest, MalformedFilesAreRefusedWithTheirReasonAndTheGoodOnesStillLoad) {
  // The file is given without its extension, as load() expects it, and the reason is a piece of
  // the error text that must appear in the log.
  struct Case {
    const char* file;
    const char* text;
    const char* reason;
  };
  // Each row goes wrong in one way, so the logged reason can be tied to it. In "Twice" the two
  // declarations even differ in type: the name alone makes them a duplicate.
  const Case cases[] = {
      {"NotJson", "{ shader: ", "is not a JSON object"},
      {"NoName", R"({"properties": []})", "has no \"shader\" name"},
      {"PropertyWithoutName", R"({"shader": "A", "properties": [{"type": "float"}]})", "property 0 has no name"},
      {"UnknownType", R"({"shader": "B", "properties": [{"name": "_X", "type": "matrix"}]})", "has type 'matrix'"},
      {"WrongDefault", R"({"shader": "C", "properties": [{"name": "_C", "type": "color", "default": 3}]})",
       "needs [r, g, b, a]"},
      {"WholeNumber", R"({"shader": "D", "properties": [{"name": "_I", "type": "int", "default": 1.5}]})",
       "whole number"},
      {"UnknownTexture", R"({"shader": "E", "properties": [{"name": "_T", "type": "texture", "default": "pink"}]})",
       "\"white\", \"black\""},
      {"Twice", R"({"shader": "F", "properties": [{"name": "_A", "type": "float"}, {"name": "_A", "type": "int"}]})",
       "declared twice"},
      {"BadSource", R"({"shader": "G", "glsl": {"vertex": 12}})", "\"glsl\" must hold"},
      {"BadQueue", R"({"shader": "H", "queue": "overlay"})", "\"queue\" must be"},
      {"BadBlend", R"({"shader": "I", "blend": true})", "\"blend\" must be"},
      {"BadDepthWrite", R"({"shader": "J", "depthWrite": "no"})", "\"depthWrite\" must be"},
  };
  for (const Case& c : cases) write(std::string(c.file) + ".shader", c.text);
  write("Sub/Good.shader", R"({"shader": "Test/Good", "properties": [
      {"name": "_Level", "type": "range", "default": 0.25},
      {"name": "_Tint", "type": "color"},
      {"name": "_Mask", "type": "texture", "default": "black"}],
    "glsl": {"vertex": ["line one", "line two"], "fragment": "void main() {}"}})");

  ShaderLibrary library;
  library.addFolder(folder.string());
  LogCapture log;
  // These go by path, because a refused file never becomes a shader that find() could return.
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(library.load(c.file), nullptr) << c.file;
    // An assertion that ends the test is needed here: with no line logged, the lines()[0] reads
    // below would go past the end.
    ASSERT_EQ(log.count(LogLevel::Error), 1U) << c.file;
    EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << c.file << ": " << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.file), std::string::npos) << "names the file: " << log.lines()[0].text;
  }

  // The good file lies in the same tree as all the broken ones, so this also shows that they do
  // not stop the search. Its name differs from its path, Sub/Good, and both must give one object.
  Shader* good = library.find("Test/Good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(library.load("Sub/Good"), good);
  ASSERT_NE(good->findProperty("_Level"), nullptr);
  // A "range" property is read as a float value, so its default of 0.25 lands in floatValue.
  EXPECT_FLOAT_EQ(good->findProperty("_Level")->floatValue, 0.25f);
  // The file gives _Tint no default; a colour then starts as white.
  EXPECT_EQ(good->findProperty("_Tint")->colorValue, Color::white());
  EXPECT_EQ(good->findProperty("_Mask")->textureDefault, "black");
  // Source given as a list gets a newline after every entry, the last included, while a single
  // string is kept as it is.
  EXPECT_EQ(good->vertexSource(), "line one\nline two\n");
  EXPECT_EQ(good->fragmentSource(), "void main() {}");
}

TEST_F(ShaderFilesTest, DrawStateIsReadAndWhatIsLeftOutFollowsTheQueue) {
  struct Case {
    const char* file;
    const char* text;
    RenderQueue queue;
    BlendMode blend;
    bool depthWrite;
  };
  // The first two rows leave draw state out: no queue means opaque, opaque means no blending with
  // depth writes, and transparent means alpha blending without them. The last two state values
  // that go against their queue's defaults, and the stated values must win.
  const Case cases[] = {
      {"Older", R"({"shader": "Test/Older"})", RenderQueue::Opaque, BlendMode::None, true},
      {"Clear", R"({"shader": "Test/Clear", "queue": "transparent"})", RenderQueue::Transparent, BlendMode::Alpha,
       false},
      {"Glow", R"({"shader": "Test/Glow", "queue": "transparent", "blend": "additive", "depthWrite": true})",
       RenderQueue::Transparent, BlendMode::Additive, true},
      {"Cutout", R"({"shader": "Test/Cutout", "queue": "opaque", "blend": "alpha", "depthWrite": false})",
       RenderQueue::Opaque, BlendMode::Alpha, false},
  };
  for (const Case& c : cases) write(std::string(c.file) + ".shader", c.text);
  ShaderLibrary library;
  library.addFolder(folder.string());
  for (const Case& c : cases) {
    const Shader* s = library.load(c.file);
    ASSERT_NE(s, nullptr) << c.file;
    EXPECT_EQ(s->queue(), c.queue) << c.file;
    EXPECT_EQ(s->blendMode(), c.blend) << c.file;
    EXPECT_EQ(s->depthWrite(), c.depthWrite) << c.file;
  }
}

TEST(ShippedShaders, TheGamesLooksFindTheirShadersWithTheirPropertiesAndQueues) {
  ShaderLibrary library;
  library.addFolder(render_test::shippedShaderFolder());
  struct Case {
    const char* shader;
    RenderQueue queue;
    std::vector<const char*> properties;
  };
  const Case cases[] = {
      {"Wisp/Lit", RenderQueue::Opaque, {"_Color", "_MainTex", "_GlowTime", "_GlowEnd", "_Dissolve"}},
      {"Wisp/Unlit", RenderQueue::Opaque, {"_Color", "_MainTex"}},
      {"Wisp/Transparent", RenderQueue::Transparent, {"_Color", "_MainTex", "_Flash"}},
      {"Wisp/BlobShadow", RenderQueue::Transparent, {"_Color"}},
      {"Wisp/Sprite", RenderQueue::Transparent, {"_Color", "_MainTex"}},
      {"Wisp/Particle", RenderQueue::Transparent, {"_MainTex"}},
  };
  for (const Case& c : cases) {
    const Shader* s = library.find(c.shader);
    ASSERT_NE(s, nullptr) << c.shader;
    EXPECT_EQ(s->queue(), c.queue) << c.shader;
    // Only the transparent shaders are held to alpha blending and no depth writes; for the opaque
    // ones the queue alone is checked.
    if (c.queue == RenderQueue::Transparent) {
      EXPECT_EQ(s->blendMode(), BlendMode::Alpha) << c.shader;
      EXPECT_FALSE(s->depthWrite()) << c.shader;
    }
    for (const char* p : c.properties) EXPECT_TRUE(s->hasProperty(p)) << c.shader << " " << p;
    EXPECT_TRUE(s->vertexSource().starts_with("#version 300 es")) << c.shader;
    // GLSL ES fragment shaders have no default precision for floats, so without such a line a
    // plain float declaration does not compile.
    EXPECT_NE(s->fragmentSource().find("precision mediump float;"), std::string::npos) << c.shader;
  }
  EXPECT_EQ(library.find("Wisp/Particle")->findProperty("_MainTex")->textureDefault, "dot");
  EXPECT_EQ(library.load("Wisp/Sprite"), library.find("Wisp/Sprite")) << "by path too";
}

TEST_F(ShaderFilesTest, FoldersAreSearchedInTheOrderAddedAndFindReadsNewFoldersToo) {
  // Both folders hold a file at the same path, but the declared names differ, so the name of the
  // loaded shader tells which folder it came from.
  write("first/Same.shader", R"({"shader": "Test/FromFirst"})");
  write("second/Same.shader", R"({"shader": "Test/FromSecond"})");
  write("second/Only.shader", R"({"shader": "Test/OnlySecond"})");
  ShaderLibrary library;
  library.addFolder((folder / "first").string());
  ASSERT_NE(library.load("Same"), nullptr);
  EXPECT_EQ(library.load("Same")->name(), "Test/FromFirst");
  library.addFolder((folder / "second").string());
  // The second folder arrives after the library has already loaded a shader, so find() must take
  // in folders added since then.
  EXPECT_NE(library.find("Test/OnlySecond"), nullptr);
  // The later folder's Same.shader must not displace the first one, even after find() has reached
  // into that folder.
  EXPECT_EQ(library.load("Same")->name(), "Test/FromFirst");
}

// The scan and a load by path must name a file alike, or the same file is read twice and
// warned about: here the folder is reached through a linked folder, and one file is a link
// to another.
TEST_F(ShaderFilesTest, AFileIsReadOnceWhicheverWayItIsReached) {
  write("real/Sub/A.shader", R"({"shader": "Test/A"})");
  write("real/B.shader", R"({"shader": "Test/B"})");
  fs::create_directory_symlink(folder / "real", folder / "via");
  // Three entries now exist in the tree for two real files, and the library below reaches all of
  // them through the "via" link.
  fs::create_symlink(folder / "real" / "Sub" / "A.shader", folder / "real" / "Sub" / "Alias.shader");
  LogCapture log;
  ShaderLibrary library;
  library.addFolder((folder / "via").string());
  // The lookup by name comes first, so the loads by path below must recognise files that the
  // search has already read.
  Shader* a = library.find("Test/A");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(library.find("Test/B"), nullptr);
  EXPECT_EQ(library.load("Sub/A"), a);
  EXPECT_EQ(library.load("Sub/Alias"), a);
  EXPECT_EQ(library.load("B"), library.find("Test/B"));
  // One shader each for A and B; the alias adds none. Reading A again under another path would
  // bring in a second "Test/A" and its warning, which the next check would catch.
  EXPECT_EQ(library.size(), 2U);
  EXPECT_EQ(log.count(LogLevel::Warning), 0U);
  EXPECT_EQ(log.count(LogLevel::Error), 0U);
}

}  // namespace
}  // namespace engine

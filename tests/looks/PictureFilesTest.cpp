// Textures drawn as PNG files beside the scenes: a good file gives its texture the picture,
// a broken one is named in a warning and leaves its texture as it was, and textures without
// a file keep what code paints for them.
#include "looks/PictureFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/LogCapture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "support/TempFolder.h"

TEST(PictureFiles, GoodFilesGiveTheirTexturesThePictureAndBrokenOnesAreNamed) {
  testing_support::TempFolder folder;
  std::string error;
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128};  // 2 x 1, bottom-up
  ASSERT_TRUE(engine::PngWriter::write(folder.file("sunIcon.png"), 2, 1, pixels, error)) << error;
  std::ofstream(folder.file("moonIcon.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n not really";

  engine::AssetStore assets;
  engine::Texture& sun = assets.create<engine::Texture>("sunIcon");
  engine::Texture& moon = assets.create<engine::Texture>("moonIcon");
  moon.resize(3, 3, engine::Color::white());
  engine::Texture& painted = assets.create<engine::Texture>("fadeMask");
  painted.resize(4, 4, engine::Color::black());

  engine::LogCapture log;
  EXPECT_EQ(PictureFiles::attach(assets, folder.path.string()), 1);
  EXPECT_EQ(sun.width(), 2);
  EXPECT_EQ(sun.pixels(), pixels);
  EXPECT_EQ(moon.width(), 3) << "a broken file leaves its texture as it was";
  EXPECT_EQ(moon.pixel(1, 1), engine::toRgba8(engine::Color::white()));
  EXPECT_EQ(painted.width(), 4);
  ASSERT_EQ(log.count(engine::LogLevel::Warning, "moonIcon.png: "), 1u);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, ""), 1u) << "only the broken file is reported";
}

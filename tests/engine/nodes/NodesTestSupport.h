#pragma once
// Shared pieces of the node tests: a running scene in the headless app, a private asset folder for generated
// images, and the font files the tests draw with.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "tests/harness/HeadlessApp.h"

namespace tl {
class Scene;
class Texture2D;
}  // namespace tl

namespace tl::test {

// A Debian font every build machine has.
inline const char* const kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The bitmap font fixture ("digits.fnt"): its page is drawn by AssetFolder::writeDigitsPage.
inline const char* const kDigitsFont = "digits.fnt";

using PixelFunction = std::function<Color4B(int x, int y)>;

// A fresh folder on the asset search path, removed at the end.
class AssetFolder {
 public:
  AssetFolder();
  ~AssetFolder();
  const std::filesystem::path& path() const { return path_; }
  void writeText(const std::string& name, const std::string& text) const;
  // A PNG whose pixel (x, y) (top-left origin) is `pixel(x, y)`.
  void writeImage(const std::string& name, int width, int height, const PixelFunction& pixel) const;
  // The page of digits.fnt: the digits drawn in white in their 20 x 30 cells, and "#" a solid white cell apart.
  void writeDigitsPage() const;

 private:
  std::filesystem::path path_;
};

// A texture made from a pixel function.
Texture2D* makeTexture(int width, int height, const PixelFunction& pixel);

// Fixture: the headless app with an empty running scene and a private asset folder (with the font fixtures on
// the search path).
class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The colour drawn at a design point in a fresh frame.
  Color4B pixelAt(const Vec2& point) { return app.pixelAt(point); }

  HeadlessApp app;
  AssetFolder assets;
  Scene* scene = nullptr;
};

}  // namespace tl::test

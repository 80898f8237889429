// Drawing text blocks through the real rasteriser into a canvas: a marked-up page against
// its reference image, link colours, rotation, scales, the caret and flat shading.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/ui/TextTestSupport.h"
#include "tvlib/render/VecFontSource.h"
#include "tvlib/ui/TTextBlock.h"

namespace {

// Each test gets its own services, with the built-in vector font registered as the "__DEFAULT"
// face before any block is made.
class TextDrawTest : public ::testing::Test {
 protected:
  TextDrawTest() { mServices.fonts["__DEFAULT"] = LoadBuiltinVecFont(); }

  // The default width of 240 and height of 90 match Draw's default canvas, so a block fills its
  // canvas unless a test passes other sizes to both.
  TBlockPtr Make(const char* text, int size = 20, int width = 240, int height = 90) {
    return TBlockPtr(TTextBlock::Create(text, width, height, 0, "", size, kWhite));
  }
  // Draws into a fresh canvas of the given size, filling its whole rectangle; the corners are
  // inclusive, so 240 by 90 gives (0,0) to (239,89). The false argument lets an embedded display
  // scale apply, as the scale test shows.
  TTestCanvas Draw(const TTextBlock& block, float scale = 1.0f, int width = 240, int height = 90) {
    TTestCanvas canvas(width, height);
    TLockedPixels target = canvas.Lock();
    block.Draw(TRect{0, 0, width - 1, height - 1}, scale, 0, 1.0f, false, &target);
    return canvas;
  }
  // Only exact matches count, so edge pixels drawn at partial coverage are left out.
  static int CountColour(const TTestCanvas& canvas, uint32_t rgb) {
    int count = 0;
    for (int y = 0; y < canvas.height; ++y) {
      for (int x = 0; x < canvas.width; ++x) count += canvas.Rgb(x, y) == rgb;
    }
    return count;
  }
  // Pixels of the hue of `rgb` (each channel lit exactly where it is), at any coverage.
  static int CountHue(const TTestCanvas& canvas, uint32_t rgb) {
    int count = 0;
    for (int y = 0; y < canvas.height; ++y) {
      for (int x = 0; x < canvas.width; ++x) {
        const uint32_t p = canvas.Rgb(x, y);
        // A black pixel never matches, so the background is not counted. For 0xFF0000, the pixel
        // 0x800000 matches but 0x800080 does not.
        bool match = p != 0;
        for (int shift : {0, 8, 16})
          match &= (((p >> shift) & 0xFF) != 0) == (((rgb >> shift) & 0xFF) != 0);
        count += match;
      }
    }
    return count;
  }
  TTestTextServices mServices;
};

// The reference is a binary PPM of the canvas.
TEST_F(TextDrawTest, MarkedUpPageMatchesReferenceImage) {
  TBlockPtr block = Make(
      "Festra <b>Vask</b> <i>italic</i><br><u>under</u> <outline color='0000ff'>edge"
      "</outline> <a id='go' color='00ff00'>link</a><cursor><br><font size='14' "
      "color='ffcc00'>small \xC3\xA9t\xC3\xA9</font>");
  // The link is expected to be the sixth run of the second line. The hover point is just right of
  // that run's middle, at a row taken to be inside the second line.
  const TTextRun& link = block->GetLines()[1].runs[5];
  ASSERT_STREQ(link.linkId.c_str(), "go");
  const TPoint over{(link.left + link.right) / 2 + 2, 30};
  // The link is made hot before drawing, so the reference image holds it in its link colour.
  ASSERT_TRUE(block->SetHotLinkAt(&over, 0));
  const TTestCanvas canvas = Draw(*block);

  std::ostringstream actual;
  // Writes a binary PPM: the "P6" header, the size and the maximum value 255, then three bytes for
  // each pixel, row by row from the top.
  actual << "P6\n" << canvas.width << " " << canvas.height << "\n255\n";
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const uint32_t rgb = canvas.Rgb(x, y);
      actual.put(char(rgb >> 16)).put(char(rgb >> 8)).put(char(rgb));
    }
  }
  std::ifstream file(TV_TEST_DATA "/ui/text_page.ppm", std::ios::binary);
  const std::string reference((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
  // On a mismatch, the actual image is written next to the test so it can be compared or copied
  // over the reference.
  if (reference != actual.str()) {
    std::ofstream("text_page.actual.ppm", std::ios::binary) << actual.str();
    FAIL() << "differs from the reference; see text_page.actual.ppm in the test folder";
  }
}

TEST_F(TextDrawTest, HotLinkDrawsInItsLinkColour) {
  TBlockPtr block = Make("<a id='go' color='00ff00'>link</a>");
  // A link that is not hot draws no pure green pixel. Only hovering over it turns more than 20
  // pixels green, and passing nullptr clears it.
  EXPECT_EQ(CountColour(Draw(*block), 0x00FF00), 0);
  const TPoint over{20, 10};
  ASSERT_TRUE(block->SetHotLinkAt(&over, 0));
  EXPECT_GT(CountColour(Draw(*block), 0x00FF00), 20);
  block->SetHotLinkAt(nullptr, 0);
  EXPECT_EQ(CountColour(Draw(*block), 0x00FF00), 0);
}

TEST_F(TextDrawTest, RotationTurnsTheLinesAboutTheOrigin) {
  TBlockPtr block = Make("Rotated text", 20, 200, 200);
  const TRect flat = Draw(*block, 1.0f, 200, 200).Inked();
  // Unturned, the line of text is more than three times wider than it is tall.
  EXPECT_GT(flat.right - flat.left, 3 * (flat.bottom - flat.top));
  // The line starts near (1, 19): turned a quarter about (50, 50) it runs down from (81, 1),
  // its ascent to the right of that.
  block->SetRotation(90, 50, 50);
  const TRect turned = Draw(*block, 1.0f, 200, 200).Inked();
  // After a quarter turn the ink is more than three times taller than it is wide, and it lies in
  // columns 70 to 100.
  EXPECT_GT(turned.bottom - turned.top, 3 * (turned.right - turned.left));
  EXPECT_GE(turned.top, 0);
  EXPECT_GE(turned.left, 70);
  EXPECT_LE(turned.right, 100);
  // Within the snap, a rotation draws exactly as none.
  block->SetRotation(0.000001f, 0, 0);
  // A tiny angle must give the same pixels as a new block with no rotation.
  EXPECT_EQ(Draw(*block, 1.0f, 200, 200).pixels,
            Draw(*Make("Rotated text", 20, 200, 200), 1.0f, 200, 200).pixels);
}

TEST_F(TextDrawTest, ScalesAndTheRectangleLimitWhatIsDrawn) {
  TBlockPtr block = Make("Scale");
  const TRect one = Draw(*block).Inked();
  const TRect two = Draw(*block, 2.0f).Inked();
  // At scale 2 the ink is about twice as wide, within 3 pixels.
  EXPECT_NEAR(two.right - two.left, 2 * (one.right - one.left), 3);
  // A negative scale is expected to draw nothing, which Inked reports as a left edge of -1.
  EXPECT_EQ(Draw(*block, -1.0f).Inked().left, -1);
  // An embedded game's display scale applies unless the caller keeps sizes integral.
  mServices.embedded = true;
  mServices.displayScale = 2.0f;
  const TRect embedded = Draw(*block).Inked();
  EXPECT_NEAR(embedded.right - embedded.left, 2 * (one.right - one.left), 3);
  TTestCanvas canvas(240, 90);
  TLockedPixels target = canvas.Lock();
  // The true argument keeps sizes integral, so the display scale of 2 is ignored and the right
  // edge matches the scale-1 drawing.
  block->Draw(TRect{0, 0, 239, 89}, 1.0f, 0, 1.0f, true, &target);
  EXPECT_EQ(canvas.Inked().right, one.right);
  mServices.embedded = false;
  // Lines that do not fit in the rectangle are not drawn.
  TBlockPtr lines = Make("one<br>two<br>three");
  // At 41 rows the second line fits and its ink passes row 22. At 39 rows it does not fit and is
  // left out entirely.
  EXPECT_GT(Draw(*lines, 1.0f, 240, 41).Inked().bottom, 22);
  EXPECT_LT(Draw(*lines, 1.0f, 240, 39).Inked().bottom, 22);
}

TEST_F(TextDrawTest, CaretAndUnderlineTakeTheRunColour) {
  TBlockPtr caret = Make("<font color='ff0000'><cursor></font>");
  const TTestCanvas canvas = Draw(*caret);
  EXPECT_GT(CountHue(canvas, 0xFF0000), 10);
  // This equality holds only when no pixel has the white hue: the caret takes the run's red.
  EXPECT_EQ(CountHue(canvas, 0xFF0000), CountHue(canvas, 0xFFFFFF) + CountHue(canvas, 0xFF0000));
  const TRect bar = canvas.Inked();
  EXPECT_GT(bar.bottom - bar.top, 12);  // the font's ascent and descent
  TBlockPtr underline = Make("<font color='0000ff'><u>____</u></font>");
  // The underline is drawn in the run's blue even though the text is only underscores.
  EXPECT_GT(CountHue(Draw(*underline), 0x0000FF), 20);
}

TEST_F(TextDrawTest, FlatShadingDrawsWholePixelsOnly) {
  TBlockPtr block = Make("Flat");
  block->SetFlatShading(true);
  const TTestCanvas canvas = Draw(*block);
  const int white = CountColour(canvas, 0xFFFFFF);
  EXPECT_GT(white, 30);
  // Every pixel is either pure white or black, with nothing in between.
  EXPECT_EQ(white + CountColour(canvas, 0), canvas.width * canvas.height);
}

}  // namespace

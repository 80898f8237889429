// The PNG and JPEG loaders: transforms, palettes with transparency, RIFF palette files, and
// bad input (truncated, corrupt, oversized) answered with false, and the padding around an
// image cleared.
#include <fstream>

#include "tests/render/DisplayFixture.h"
#include "tests/render/TestImages.h"
#include "tvlib/render/ImageLoader.h"

namespace {

// Adds helpers to the display fixture: they write a PNG into the assets folder, remount it so the
// loaders can find the file, and read one decoded pixel back.
class ImageLoaderTest : public DisplayTest {
 protected:
  // Writes the PNG under assets and calls Mount so the loaders see the new file. It returns the
  // bare name the loaders take. A failed write fails the test but the mount still happens.
  TString Put(const std::string& name, const TPngSpec& spec) {
    EXPECT_TRUE(WritePng(dir / ("assets/" + name), spec));
    Mount();
    return TString(name.c_str());
  }
  // Decoded images are square, with rows `side` pixels apart. The four bytes are blue, green, red,
  // alpha, packed low byte first, so the result reads 0xAARRGGBB.
  uint32_t Pixel(const TDecodedImage& image, int x, int y) {
    const uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * image.side + x) * 4;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
  }
  // Three pixels using indices 0, 1 and 2. The transparency list covers only entries 0 and 1 (255
  // and 64), so entry 2 is expected to come out opaque.
  TPngSpec PaletteImage() {
    TPngSpec spec;
    spec.width = 3;
    spec.height = 1;
    spec.colourType = PNG_COLOR_TYPE_PALETTE;
    spec.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    spec.transparency = {255, 64};
    spec.bytes = {0, 1, 2};
    return spec;
  }
};

}  // namespace

// Only the high byte of each 16-bit sample is expected: 0x1234 gives 0x12 and 0xABCD gives 0xAB,
// repeated in all three channels with alpha 0xFF.
TEST_F(ImageLoaderTest, SixteenBitGreyBecomesEightBitOpaqueGrey) {
  TPngSpec spec;
  spec.width = 2;
  spec.colourType = PNG_COLOR_TYPE_GRAY;
  spec.bitDepth = 16;
  spec.bytes = {0x12, 0x34, 0xAB, 0xCD};
  TDecodedImage image;
  ASSERT_TRUE(LoadPng(Put("grey.png", spec), false, "", &image));
  EXPECT_EQ(Pixel(image, 0, 0), 0xFF121212u);
  EXPECT_EQ(Pixel(image, 1, 0), 0xFFABABABu);
  EXPECT_FALSE(image.hasAlpha);
  EXPECT_EQ(image.side, 2);
}

// The same file is loaded two ways: expanded to 32-bit pixels with alpha from the transparency
// list, or kept as indices with that alpha in a 256-entry palette.
TEST_F(ImageLoaderTest, PaletteTransparencyReachesPixelsOrPalette) {
  Put("pal.png", PaletteImage());
  TDecodedImage expanded;
  ASSERT_TRUE(LoadPng("pal.png", false, "", &expanded));
  EXPECT_TRUE(expanded.hasAlpha);
  EXPECT_EQ(Pixel(expanded, 1, 0), 0x4028323Cu);  // alpha 64, red 40, green 50, blue 60
  EXPECT_EQ(Pixel(expanded, 2, 0), 0xFF46505Au);

  TDecodedImage indexed;
  ASSERT_TRUE(LoadPng("pal.png", true, "", &indexed));
  EXPECT_TRUE(indexed.hasAlpha);
  ASSERT_EQ(indexed.pixels.size(), 4u * 4u);  // one byte a pixel, S = 4
  EXPECT_EQ(indexed.pixels[2], 2);
  ASSERT_EQ(indexed.palette.size(), 256u);
  EXPECT_EQ(indexed.palette[1], 0x4028323Cu);
  EXPECT_EQ(indexed.palette[2], 0xFF46505Au);
}

TEST_F(ImageLoaderTest, LowDepthPalettesStayInsideTheirRows) {
  TPngSpec spec = PaletteImage();
  spec.bitDepth = 2;
  spec.width = 5;
  // At 2 bits a pixel, the first byte holds 00 01 10 00 and the top bits of the second byte hold
  // 01. The remaining bits are row padding and must not become pixels 5 to 7.
  spec.bytes = {0b00011000, 0b01000000};  // indices 0 1 2 0 1
  TDecodedImage image;
  ASSERT_TRUE(LoadPng(Put("low.png", spec), true, "", &image));
  ASSERT_EQ(image.side, 8);
  const uint8_t expected[8] = {0, 1, 2, 0, 1, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(image.pixels[i], expected[i]) << i;
  // Palettised mode refuses images without a palette instead of widening them.
  EXPECT_FALSE(LoadPng(Put("rgba.png", SolidRgba(2, 2, 0xFFFFFFFF)), true, "", &image));
}

TEST_F(ImageLoaderTest, RiffPalettesReplaceColoursWithinTheirBounds) {
  Put("pal.png", PaletteImage());
  // Builds a RIFF file: the total size, the "PAL data" chunk header, the chunk size, a four-byte
  // word, then `entries` colours of four bytes whose first byte counts up from 200.
  auto riff = [&](const std::string& name, uint32_t chunk, int entries) {
    std::string bytes = "RIFF";
    auto le = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // The RIFF size counts the four-byte form name, the eight-byte chunk header and the chunk
    // itself.
    le(4 + 8 + chunk);
    bytes += "PAL data";
    le(chunk);
    le(0x0300);
    for (int i = 0; i < entries; ++i) bytes += std::string{char(200 + i), char(1), char(2), 0};
    WriteWholeFile(dir / ("assets/" + name), bytes);
  };
  riff("two.pal", 4 + 2 * 4, 2);
  riff("lies.pal", 4 + 300 * 4, 1);  // claims 300 entries, holds one
  riff("tiny.pal", 2, 0);
  WriteWholeFile(dir / "assets/plain.pal", "not a palette at all");
  Mount();
  TDecodedImage image;
  ASSERT_TRUE(LoadPng("pal.png", true, "two.pal", &image));
  // 0xC80102 is 200, 1, 2, read with the first byte as red. Entry 2 keeps the PNG's own colour
  // because the file holds only two entries.
  EXPECT_EQ(image.palette[0] & 0xFFFFFF, 0xC80102u);
  EXPECT_EQ(image.palette[1] & 0xFFFFFF, 0xC90102u);
  EXPECT_EQ(image.palette[2] & 0xFFFFFF, 0x46505Au);
  ASSERT_TRUE(LoadPng("pal.png", true, "lies.pal", &image));
  EXPECT_EQ(image.palette[0] & 0xFFFFFF, 0xC80102u);
  EXPECT_EQ(image.palette[1] & 0xFFFFFF, 0x28323Cu);
  // A chunk too small for its header, a file that is not RIFF, and a missing file all still load,
  // keeping entry 0 at 10, 20, 30.
  for (const char* keep : {"tiny.pal", "plain.pal", "absent.pal"}) {
    ASSERT_TRUE(LoadPng("pal.png", true, keep, &image)) << keep;
    EXPECT_EQ(image.palette[0] & 0xFFFFFF, 0x0A141Eu) << keep;
  }
}

// The padding reads as zero even where the memory last held another image's pixels.
TEST_F(ImageLoaderTest, PngPaddingIsClearedOverReusedMemory) {
  // The large image's white pixels are left in freed memory that the wide image's buffer may
  // reuse. The three rounds repeat that pattern.
  const TString large = Put("large.png", SolidRgba(200, 200, 0xFFFFFFFF));
  const TString wide = Put("wide.png", SolidRgba(150, 20, 0xFFFFFFFF));
  for (int round = 0; round < 3; ++round) {
    TDecodedImage image;
    ASSERT_TRUE(LoadPng(large, false, "", &image));
    image = TDecodedImage{};
    ASSERT_TRUE(LoadPng(wide, false, "", &image));
    // A width of 150 rounds up to a side of 256. The checks cover the last real pixel, the right
    // padding, the area below the image, and a spot the large image had made white.
    ASSERT_EQ(image.side, 256);
    EXPECT_EQ(Pixel(image, 149, 19), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(image, 150, 0), 0u);
    EXPECT_EQ(Pixel(image, 255, 19), 0u);
    EXPECT_EQ(Pixel(image, 0, 20), 0u);
    EXPECT_EQ(Pixel(image, 200, 199), 0u);
  }
}

// The red image should land in the third byte and blue stay near zero; the margins allow for JPEG
// loss. Padding beyond 20 x 10 must read zero.
TEST_F(ImageLoaderTest, JpegGivesOpaqueBgrWithClearedPadding) {
  ASSERT_TRUE(WriteJpeg(dir / "assets/photo.jpg", 20, 10, 255, 0, 0));
  Mount();
  TDecodedImage image;
  ASSERT_TRUE(LoadJpeg("photo.jpg", &image));
  EXPECT_EQ(image.side, 32);
  uint32_t p = Pixel(image, 5, 5);
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_GT((p >> 16) & 0xFF, 0xF0u);
  EXPECT_LT(p & 0xFF, 0x10u);
  EXPECT_EQ(Pixel(image, 25, 5), 0u);
  EXPECT_EQ(Pixel(image, 5, 20), 0u);
}

TEST_F(ImageLoaderTest, BadFilesFailWithALogLineAndNeverExit) {
  Put("good.png", SolidRgba(64, 64, 0x12345678));
  std::string png = ReadWholeFile(dir / "assets/good.png");
  ASSERT_TRUE(WriteJpeg(dir / "assets/good.jpg", 64, 64, 1, 2, 3));
  std::string jpg = ReadWholeFile(dir / "assets/good.jpg");
  WriteWholeFile(dir / "assets/cut.png", png.substr(0, png.size() / 2));
  std::string corrupt = jpg;
  // Every seventh byte from offset 200 becomes 0xFF. The final two bytes, the end marker, are left
  // in place.
  for (size_t i = 200; i < corrupt.size() - 2; i += 7) corrupt[i] = static_cast<char>(0xFF);
  WriteWholeFile(dir / "assets/bad.jpg", corrupt);
  // Just the eight-byte PNG signature, with no chunks after it.
  WriteWholeFile(dir / "assets/sig.png", "\x89PNG\r\n\x1a\n");
  WriteWholeFile(dir / "assets/empty.jpg", "");
  Mount();
  TDecodedImage image;
  EXPECT_FALSE(LoadPng("cut.png", false, "", &image));
  EXPECT_TRUE(Logged("Read Error"));
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_FALSE(LoadPng("sig.png", false, "", &image));
  EXPECT_FALSE(LoadJpeg("bad.jpg", &image));
  EXPECT_FALSE(LoadJpeg("empty.jpg", &image));
  EXPECT_TRUE(Logged("LoadJpeg: failed to load bad.jpg"));
  // A JPEG cut short decodes with an end marker supplied.
  WriteWholeFile(dir / "assets/short.jpg", jpg.substr(0, jpg.size() - 40));
  Mount();
  EXPECT_TRUE(LoadJpeg("short.jpg", &image));
  // Bytes in memory that are no bytes at all.
  size_t at = 0;
  // An empty source with a null pointer is fed straight to the decoder, without going through the
  // file system.
  EXPECT_FALSE(DecodePng(MemoryByteSource(nullptr, 0, &at), false, nullptr, &image));
}

// One pixel past MaxImageSide is refused by both loaders, while exactly MaxImageSide still loads.
TEST_F(ImageLoaderTest, ImagesLargerThanTheLargestTextureAreRefused) {
  int side = MaxImageSide();
  TPngSpec spec = SolidRgba(side + 1, 1, 0xFFFFFFFF);
  TDecodedImage image;
  EXPECT_FALSE(LoadPng(Put("huge.png", spec), false, "", &image));
  ASSERT_TRUE(WriteJpeg(dir / "assets/huge.jpg", side + 1, 8, 1, 2, 3));
  Mount();
  EXPECT_FALSE(LoadJpeg("huge.jpg", &image));
  EXPECT_TRUE(LoadPng(Put("edge.png", SolidRgba(side, 1, 0xFFFFFFFF)), false, "", &image));
}

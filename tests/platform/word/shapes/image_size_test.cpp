#include "platform/word/model/shapes/image_size.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using eword::model::readImageSize;

std::string be16(int v) {
  return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}
std::string le16(int v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string be32(uint32_t v) {
  return be16(static_cast<int>(v >> 16)) + be16(static_cast<int>(v & 0xFFFF));
}
std::string le32(uint32_t v) {
  return le16(static_cast<int>(v & 0xFFFF)) + le16(static_cast<int>(v >> 16));
}

// A JPEG stream of markers only: SOI, an optional JFIF APP0 with a density, an EXIF-like APP1,
// a start-of-frame of the given kind, a start of scan.
std::string jpeg(int width, int height, int unit, int dx, int dy, uint8_t sof = 0xC0,
                 bool jfif = true) {
  std::string s = "\xFF\xD8";
  if (jfif) {
    std::string app0 = std::string("JFIF\0", 5) + "\x01\x02" + static_cast<char>(unit) + be16(dx) +
                       be16(dy) + std::string(2, '\0');
    s += "\xFF\xE0" + be16(static_cast<int>(app0.size()) + 2) + app0;
  }
  std::string app1 = std::string("Exif\0\0", 6) + std::string(10, 'x');
  s += "\xFF\xE1" + be16(static_cast<int>(app1.size()) + 2) + app1;
  // A Huffman table marker (C4) comes before the frame and must not be taken for it.
  s += "\xFF\xC4" + be16(5) + std::string(3, '\0');
  std::string frame =
      std::string("\x08") + be16(height) + be16(width) + "\x03" + std::string(9, '\0');
  s += std::string("\xFF") + static_cast<char>(sof) + be16(static_cast<int>(frame.size()) + 2) +
       frame;
  s += "\xFF\xDA" + be16(2);
  s += "\xFF\xD9";
  return s;
}

std::string png(uint32_t w, uint32_t h, bool phys, uint32_t ppm) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  s += be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x02\0\0\0", 5) + be32(0);
  if (phys) s += be32(9) + "pHYs" + be32(ppm) + be32(ppm) + "\x01" + be32(0);
  s += be32(0) + "IEND" + be32(0);
  return s;
}

std::string bmp(int32_t w, int32_t h, int32_t ppm) {
  std::string s = "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(static_cast<uint32_t>(w)) +
                  le32(static_cast<uint32_t>(h)) + le16(1) + le16(24) + le32(0) + le32(0) +
                  le32(static_cast<uint32_t>(ppm)) + le32(static_cast<uint32_t>(ppm)) + le32(0) +
                  le32(0);
  return s;
}

struct SizeCase {
  const char* what;
  std::string bytes;
  int pixelWidth;
  int pixelHeight;
  float widthPoints;
  float heightPoints;
};
// Names the case by what it is: the default printer shows the bytes, a string's pointer among
// them, which change from run to run.
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.what;
}

class ImageSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeTest, ReadsPixelsAndDensityAsWordSizesThePicture) {
  const auto& c = GetParam();
  auto size = readImageSize(c.bytes);
  ASSERT_TRUE(size) << c.what;
  EXPECT_EQ(size->pixelWidth, c.pixelWidth) << c.what;
  EXPECT_EQ(size->pixelHeight, c.pixelHeight) << c.what;
  EXPECT_FLOAT_EQ(size->widthPoints(), c.widthPoints) << c.what;
  EXPECT_FLOAT_EQ(size->heightPoints(), c.heightPoints) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageSizeTest,
    ::testing::Values(
        SizeCase{"JPEG 96 dpi", jpeg(320, 240, 1, 96, 96), 320, 240, 240, 180},
        SizeCase{"JPEG 300 dpi", jpeg(600, 300, 1, 300, 300), 600, 300, 144, 72},
        SizeCase{"JPEG per centimetre", jpeg(100, 50, 2, 50, 50), 100, 50,
                 static_cast<float>(100 * 72.0 / 127.0), static_cast<float>(50 * 72.0 / 127.0)},
        SizeCase{"JPEG aspect ratio only: 96 dpi", jpeg(96, 48, 0, 1, 1), 96, 48, 72, 36},
        SizeCase{"JPEG without JFIF: 96 dpi", jpeg(192, 96, 1, 0, 0, 0xC0, false), 192, 96, 144,
                 72},
        SizeCase{"progressive JPEG", jpeg(64, 32, 1, 72, 72, 0xC2), 64, 32, 64, 32},
        SizeCase{"PNG with pHYs (72 dpi)", png(144, 72, true, 2835), 144, 72,
                 static_cast<float>(144 * 72.0 / (2835 * 0.0254)),
                 static_cast<float>(72 * 72.0 / (2835 * 0.0254))},
        SizeCase{"PNG without density", png(96, 96, false, 0), 96, 96, 72, 72},
        SizeCase{"GIF", std::string("GIF89a") + le16(48) + le16(24) + std::string(4, '\0'), 48, 24,
                 36, 18},
        SizeCase{"BMP, bottom-up", bmp(200, 100, 3780), 200, 100,
                 static_cast<float>(200 * 72.0 / (3780 * 0.0254)),
                 static_cast<float>(100 * 72.0 / (3780 * 0.0254))},
        SizeCase{"BMP, top-down", bmp(10, -20, 0), 10, 20, 7.5f, 15}));

TEST(ImageSize, TheExercisePictureIs320By240At96Dpi) {
  std::ifstream in(K72058_SOURCE_DIR "/data/exercises/07205820.jpg", std::ios::binary);
  ASSERT_TRUE(in);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto size = readImageSize(bytes);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->pixelWidth, 320);
  EXPECT_EQ(size->pixelHeight, 240);
  EXPECT_EQ(size->widthPoints(), 240.0f);
  EXPECT_EQ(size->heightPoints(), 180.0f);
}

TEST(ImageSize, RejectsWhatIsNoPictureOrIsCutShort) {
  std::string full = jpeg(320, 240, 1, 96, 96);
  for (const std::string& bytes :
       {std::string(), std::string("plain text, no picture"), full.substr(0, 30),
        std::string("\xFF\xD8\xFF\xD9"), std::string("\x89PNG\r\n\x1a\n", 8),
        std::string("GIF89a\0\0\0\0", 10)}) {
    EXPECT_FALSE(readImageSize(bytes)) << bytes.size() << " bytes";
  }
}

}  // namespace

// Draws the exercise picture of question 420: a waterfall falling from a table mountain into a
// green valley, and writes it as a baseline JPEG. Run once; the result is shipped as
// data/exercises/07205820.jpg.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

struct Rgb {
  double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Cheap deterministic noise for rock and foliage texture.
double noise(int x, int y) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "07205820.jpg";
  const int w = 320, h = 240;
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double fy = double(y) / h, fx = double(x) / w;
      // Sky: blue at the top fading to haze.
      Rgb c = mix({70, 130, 200}, {190, 215, 235}, fy / 0.45);
      // Table mountain: a cliff top line with a flat summit.
      double top = 0.22 + 0.04 * std::sin(fx * 9.0) + (fx < 0.2 ? (0.2 - fx) * 0.9 : 0) +
                   (fx > 0.8 ? (fx - 0.8) * 0.9 : 0);
      if (fy > top) {
        double shade = 0.75 + 0.25 * noise(x / 3, y / 3);
        c = mix({105, 80, 60}, {150, 120, 95}, (fy - top) * 2.0);
        c = {c.r * shade, c.g * shade, c.b * shade};
      }
      // The waterfall: a narrow white ribbon widening into spray.
      double centre = 0.52 + 0.01 * std::sin(fy * 20.0);
      double half = 0.018 + 0.05 * std::max(0.0, fy - 0.55);
      if (fy > top && std::fabs(fx - centre) < half && fy < 0.82) {
        double streak = 0.85 + 0.15 * noise(x, y / 2);
        c = mix(c, {235 * streak, 242 * streak, 250 * streak}, 0.9);
      }
      // Mist at the foot of the fall.
      double mist = std::exp(-std::pow((fx - 0.52) / 0.12, 2) - std::pow((fy - 0.8) / 0.06, 2));
      c = mix(c, {230, 235, 240}, 0.8 * mist);
      // Valley forest.
      double forest = 0.78 + 0.03 * std::sin(fx * 31.0) + 0.02 * noise(x / 4, 0);
      if (fy > forest) {
        double leaf = 0.6 + 0.4 * noise(x / 2, y / 2);
        c = mix({30 * leaf, 95 * leaf, 40 * leaf}, {60, 120, 50}, (fy - forest) * 2.0);
      }
      size_t i = (static_cast<size_t>(y) * w + x) * 3;
      px[i] = static_cast<unsigned char>(std::clamp(c.r, 0.0, 255.0));
      px[i + 1] = static_cast<unsigned char>(std::clamp(c.g, 0.0, 255.0));
      px[i + 2] = static_cast<unsigned char>(std::clamp(c.b, 0.0, 255.0));
    }
  }
  FILE* f = std::fopen(out, "wb");
  if (!f) {
    std::perror(out);
    return 1;
  }
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  // 96 dots per inch, so that Word sizes the picture at 240 x 180 points.
  cinfo.density_unit = 1;
  cinfo.X_density = 96;
  cinfo.Y_density = 96;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &px[static_cast<size_t>(cinfo.next_scanline) * w * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
  return 0;
}

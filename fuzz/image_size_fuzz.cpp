// Fuzz target of the picture-size reader: the bytes of a learner's picture file as Word reads
// them when it inserts the picture. Whatever the bytes, the reader answers a size or nothing,
// never reads outside them (the sanitizers watch), and a size it gives is one Word can use:
// positive pixels and densities, and finite points.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/word/model/shapes/image_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes are copied so that a read one past the end is seen by the sanitizers.
  auto* copy = static_cast<char*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(copy, data, size);
  auto s = eword::model::readImageSize(std::string_view(copy, size));
  if (s) {
    if (s->pixelWidth <= 0 || s->pixelHeight <= 0 || !(s->dpiX > 0) || !(s->dpiY > 0) ||
        !std::isfinite(s->widthPoints()) || !std::isfinite(s->heightPoints())) {
      std::fprintf(stderr, "image size: %d x %d pixels at %g x %g dpi\n", s->pixelWidth,
                   s->pixelHeight, s->dpiX, s->dpiY);
      std::abort();
    }
  }
  std::free(copy);
  return 0;
}

// Doc text records: any bytes given to the decoder are read safely, and any text the
// compressor is given decodes back to exactly that text.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "tools/lectpress/doc_compress.h"
#include "tools/lectpress/doc_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  (void)lectpress::doc_decode(input);

  static lectpress::DocCompressor compressor;
  std::vector<uint8_t> compressed(lectpress::kMaxCompressedSize);
  for (size_t start = 0; start < size; start += lectpress::kPieceSize) {
    std::span<const uint8_t> piece =
        input.subspan(start).first(std::min(lectpress::kPieceSize, size - start));
    size_t length = compressor.compress(piece, compressed);
    if (length > lectpress::max_compressed_size(piece.size())) std::abort();
    auto decoded = lectpress::doc_decode(std::span(compressed).first(length));
    if (!decoded || !std::equal(decoded->begin(), decoded->end(), piece.begin(), piece.end()))
      std::abort();
  }
  return 0;
}

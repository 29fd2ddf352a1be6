// The picture loader's checks and decoding, on the bytes of a file, and the keying of what it
// decodes. A picture it lets through is never larger than a game picture may be.
#include "data/data_error.h"
#include "fuzz_input.h"
#include "toolkit/picture_loader.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QImage image;
    try {
        image = DecodePicture("fuzz.bmp", std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const DataError&) {
        return 0;
    }
    FUZZ_REQUIRE(!image.isNull());
    FUZZ_REQUIRE(std::int64_t(image.width()) * image.height() <= LargestPicturePixels);
    const QImage keyed = KeyedPicture(image);
    FUZZ_REQUIRE(keyed.size() == image.size());
    FUZZ_REQUIRE(keyed.format() == QImage::Format_ARGB32_Premultiplied);
    return 0;
}

#include "toolkit/picture_loader.h"

#include "data/data_error.h"
#include "data/game_path.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

namespace
{

// What tells a changed file: its size and modification time, from one stat.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// False when there is no regular file at the path.
bool StampOf(const std::string& path, FileStamp& stamp)
{
    struct stat info {
    };
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.size = std::int64_t(info.st_size);
    stamp.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + std::int64_t(info.st_mtim.tv_nsec);
    return true;
}

struct CachedPicture {
    std::string path; // the game path mapped onto the file system
    FileStamp stamp;
    QImage keyed;
    QImage opaque;
};

std::uint32_t U16(std::string_view b, size_t at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}

std::uint32_t U32(std::string_view b, size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

[[noreturn]] void Fail(const std::string& path, const std::string& why)
{
    throw DataError("Cannot read the picture \"" + path + "\": " + why + ".");
}

// Checks the headers against the length of the file before the picture is decoded, so that a
// cut-off file is reported rather than shown with a missing part.
void CheckHeader(const std::string& path, std::string_view bytes)
{
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        Fail(path, "it is not a BMP picture");
    const std::uint64_t dataOffset = U32(bytes, 10);
    const std::uint32_t infoSize = U32(bytes, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        width = U16(bytes, 18);
        height = U16(bytes, 20);
        bitCount = U16(bytes, 24);
    } else if (infoSize >= 40 && bytes.size() >= 34) {
        width = std::int32_t(U32(bytes, 18));
        height = std::int32_t(U32(bytes, 22));
        bitCount = U16(bytes, 28);
        compression = U32(bytes, 30);
    } else {
        Fail(path, "its header is damaged");
    }
    if (width <= 0 || height == 0 || bitCount == 0)
        Fail(path, "its header is damaged");
    const std::int64_t rows = height < 0 ? -height : height;
    // A compressed file of a few bytes can declare any size, and the size is what decoding costs.
    if (width * rows > LargestPicturePixels)
        Fail(path, "it is " + std::to_string(width) + " x " + std::to_string(rows) +
                       " pixels, more than any picture of the game needs (at most " +
                       std::to_string(LargestPicturePixels) + ")");
    const std::uint64_t stride = ((std::uint64_t(width) * bitCount + 31) / 32) * 4;
    const bool uncompressed = compression == 0 || compression == 3; // BI_RGB, BI_BITFIELDS
    if (uncompressed && bytes.size() < dataOffset + stride * std::uint64_t(rows))
        Fail(path, "the file is shorter than its header says");
    // A compressed picture says its own data size; without one its length cannot be checked.
    const std::uint64_t compressedSize = infoSize >= 40 && bytes.size() >= 38 ? U32(bytes, 34) : 0;
    if (!uncompressed && (compressedSize == 0 || bytes.size() < dataOffset + compressedSize))
        Fail(path, "the file is shorter than its header says");
}

CachedPicture Read(const std::string& path, const FileStamp& stamp)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail(path, "the file does not exist or cannot be opened");
    // The whole file in one read; the size the stat gave is only a first guess.
    std::string bytes(std::size_t(std::max<std::int64_t>(stamp.size, 0)), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    if (in)
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    QImage image = DecodePicture(path, bytes);
    CachedPicture entry;
    entry.path = path;
    entry.stamp = stamp;
    // In place where the formats allow (a picture of 24 bits a pixel is read as opaque 32-bit
    // pixels, which already are premultiplied): no second copy of every picture at start.
    entry.opaque = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The keyed copy is made when first asked for: the background and the book never are.
    return entry;
}

} // namespace

QImage DecodePicture(const std::string& path, std::string_view bytes)
{
    CheckHeader(path, bytes);
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), qsizetype(bytes.size()), "BMP") ||
        image.isNull())
        Fail(path, "the picture cannot be decoded");
    return image;
}

QImage KeyedPicture(const QImage& image)
{
    if (image.isNull())
        return image;
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = argb.pixel(0, argb.height() - 1);
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::string DoublePicturePath(const std::string& gamePath)
{
    const std::size_t name = gamePath.find_last_of("\\/");
    const std::size_t dot = gamePath.rfind('.');
    if (dot == std::string::npos || (name != std::string::npos && dot < name))
        return gamePath + "@2x";
    return gamePath.substr(0, dot) + "@2x" + gamePath.substr(dot);
}

namespace
{

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, CachedPicture> pictures;
    // Ordinary pictures found without a double, with the stamp they had then.
    std::unordered_map<std::string, FileStamp> withoutDouble;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// The cache is keyed by the path as the game wrote it. Mapping that onto the file system costs
// far more than the one stat that tells whether the mapped file is still there and unchanged,
// so the mapping is made again only when the file is gone (renamed, say, to other letter case).
// Null when there is no such file.
CachedPicture* Cached(Cache& cache, const std::string& gamePath, std::string& mappedPath)
{
    auto found = cache.pictures.find(gamePath);
    FileStamp stamp;
    if (found != cache.pictures.end() && StampOf(found->second.path, stamp) && stamp == found->second.stamp)
        return &found->second;
    mappedPath = GamePath(gamePath);
    if (!StampOf(mappedPath, stamp)) {
        if (found != cache.pictures.end())
            cache.pictures.erase(found);
        return nullptr;
    }
    return &cache.pictures.insert_or_assign(gamePath, Read(mappedPath, stamp)).first->second;
}

// The double of a picture, when there is one the game can use: exactly twice as wide and as high
// and not older than the picture (DoubleAgeAllowanceNs), else null. A double that cannot be read
// is passed over as a missing one (the game folder's check reports it); the search for a
// missing double is made again only when the picture changes.
CachedPicture* UsableDouble(Cache& cache, const std::string& gamePath, const CachedPicture& ordinary)
{
    const auto without = cache.withoutDouble.find(gamePath);
    if (without != cache.withoutDouble.end() && without->second == ordinary.stamp)
        return nullptr;
    CachedPicture* twice = nullptr;
    try {
        std::string mapped;
        twice = Cached(cache, DoublePicturePath(gamePath), mapped);
    } catch (const DataError&) {
        twice = nullptr;
    }
    if (!twice) {
        cache.withoutDouble.insert_or_assign(gamePath, ordinary.stamp);
        return nullptr;
    }
    cache.withoutDouble.erase(gamePath);
    if (!DoubleProblem(ordinary.opaque.size(), ordinary.stamp.modifiedNs, twice->opaque.size(),
                       twice->stamp.modifiedNs)
             .empty())
        return nullptr;
    if (twice->opaque.devicePixelRatio() != 2)
        twice->opaque.setDevicePixelRatio(2);
    return twice;
}

QImage Shown(CachedPicture& entry, Keying keying)
{
    if (keying == Keying::Opaque)
        return entry.opaque;
    if (entry.keyed.isNull()) {
        entry.keyed = KeyedPicture(entry.opaque);
        entry.keyed.setDevicePixelRatio(entry.opaque.devicePixelRatio());
    }
    return entry.keyed;
}

} // namespace

std::string DoubleProblem(QSize size, std::int64_t modifiedNs, QSize doubleSize,
                          std::int64_t doubleModifiedNs)
{
    if (doubleSize != size * 2)
        return "it is " + std::to_string(doubleSize.width()) + " x " + std::to_string(doubleSize.height()) +
               " pixels, not twice the picture's " + std::to_string(size.width()) + " x " +
               std::to_string(size.height());
    if (doubleModifiedNs < modifiedNs - DoubleAgeAllowanceNs)
        return "it is older than the picture, which was changed after it";
    return std::string();
}

QImage ScreenPicture::Load(const std::string& gamePath, Keying keying, double ratio)
{
    QImage picture = LoadPicture(gamePath, keying, ratio);
    file_ = gamePath;
    keying_ = keying;
    ratio_ = ratio;
    return picture;
}

QImage ScreenPicture::Refresh(double ratio)
{
    if (file_.empty() || (ratio > 1) == (ratio_ > 1))
        return QImage();
    ratio_ = ratio;
    try {
        return LoadPicture(file_, keying_, ratio);
    } catch (const DataError&) {
        return QImage();
    }
}

QImage LoadPicture(const std::string& gamePath, Keying keying, double ratio)
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    std::string mapped = gamePath;
    CachedPicture* entry = Cached(cache, gamePath, mapped);
    if (!entry)
        Fail(mapped, "the file does not exist or cannot be opened");
    if (ratio > 1) {
        if (CachedPicture* twice = UsableDouble(cache, gamePath, *entry))
            return Shown(*twice, keying);
    }
    return Shown(*entry, keying);
}

/*
 * Wraps each message in a frame: a 4-byte big-endian length, the first 4 bytes of the body's
 * SHA-256, and then the body. FrameReader reassembles frames from bytes that arrive in pieces of
 * any size, keeping the partial header and body between Feed calls. It queues each finished body
 * for Next. At the first bad frame it stops for good until Reset.
 */
#include "net/frame.h"

#include "net/crypto.h"

#include <algorithm>
#include <cstring>

namespace net
{

namespace
{

std::string Check(std::string_view body)
{
    const Digest digest = Sha256(body);
    // Only 4 bytes of the hash travel with the frame, as a check against damage.
    return std::string(reinterpret_cast<const char*>(digest.data()), 4);
}

} // namespace

std::string EncodeFrame(std::string_view body)
{
    std::string frame;
    frame.reserve(FrameHeader + body.size());
    const auto length = static_cast<std::uint32_t>(body.size());
    // A 3-byte body "abc" starts with the bytes 00 00 00 03.
    for (int shift = 24; shift >= 0; shift -= 8)
        frame += static_cast<char>((length >> shift) & 0xff);
    frame += Check(body);
    frame.append(body);
    return frame;
}

FrameReader::Status FrameReader::Feed(std::string_view bytes)
{
    while (!broken_ && !bytes.empty()) {
        if (expected_ == 0) {
            // A header may arrive split over several Feed calls; header_ keeps what has come so
            // far.
            const std::size_t take = std::min(FrameHeader - header_.size(), bytes.size());
            header_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (header_.size() < FrameHeader)
                break;
            std::uint32_t length = 0;
            for (int i = 0; i < 4; ++i)
                length = (length << 8) | static_cast<std::uint8_t>(header_[i]);
            // Zero and over-limit lengths are refused before any body byte is buffered, so body_
            // never grows past limit_.
            if (length == 0 || length > limit_) {
                broken_ = true;
                error_ = length == 0 ? "an empty message"
                                     : "a message of " + std::to_string(length) +
                                           " bytes, over the limit of " + std::to_string(limit_);
                break;
            }
            expected_ = length;
            body_.clear();
            continue;
        }
        const std::size_t take = std::min(expected_ - body_.size(), bytes.size());
        body_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (body_.size() < expected_)
            break;
        // Bytes 4 to 7 of the header hold the body's check.
        if (Check(body_) != std::string_view(header_).substr(4, 4)) {
            broken_ = true;
            error_ = "a message damaged on the way";
            break;
        }
        ready_.push_back(std::move(body_));
        // Assigned anew because a moved-from string has no guaranteed contents.
        body_ = std::string();
        header_.clear();
        expected_ = 0;
    }
    // Once broken, the rest of these bytes and all later ones are dropped until Reset.
    return broken_ ? Status::Broken : Status::Ok;
}

bool FrameReader::Next(std::string& body)
{
    if (ready_.empty())
        return false;
    body = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

void FrameReader::Reset()
{
    header_.clear();
    body_.clear();
    expected_ = 0;
    // Bodies not yet taken by Next are discarded as well.
    ready_.clear();
    broken_ = false;
    error_.clear();
}

} // namespace net

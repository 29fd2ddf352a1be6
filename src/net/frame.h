// The frames messages travel in over a stream of bytes.
//
//     4 bytes  the length of the body, big-endian
//     4 bytes  the first four bytes of the body's SHA-256 (a byte changed on the way is caught
//              here, as a broken line rather than a peer's mistake)
//     body     one message: a UTF-8 JSON object
//
// The reader checks a length against its limit as soon as the four bytes of it have come,
// before it keeps anything of the body: a length of 0 or over the limit breaks the stream.
// Bodies arrive in any pieces: a frame split into single bytes, or many frames in one piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace net
{

// The longest body of an ordinary message, and of one that carries a whole saved game.
constexpr std::size_t LargestMessage = 16u << 10;
constexpr std::size_t LargestSnapshot = (4u << 20) + (64u << 10);
constexpr std::size_t FrameHeader = 8;

std::string EncodeFrame(std::string_view body);

class FrameReader
{
  public:
    enum class Status { Ok, Broken };

    // Reads bytes; the frames completed are kept for Next. After a fault the stream is broken
    // for good (Reset starts a new stream) and Error says why.
    Status Feed(std::string_view bytes);
    // The next whole body, in order; false when none is waiting.
    bool Next(std::string& body);
    // The limit of a body's length: LargestMessage, or LargestSnapshot while a saved game is due.
    void AllowSnapshot(bool allow) { limit_ = allow ? LargestSnapshot : LargestMessage; }
    bool Broken() const { return broken_; }
    const std::string& Error() const { return error_; }
    // A new stream (a new connection): what was half read is dropped.
    void Reset();

  private:
    std::size_t limit_ = LargestMessage;
    std::string header_;
    std::string body_;
    std::size_t expected_ = 0; // of the body being read, 0 while a header is being read
    std::deque<std::string> ready_;
    bool broken_ = false;
    std::string error_;
};

} // namespace net

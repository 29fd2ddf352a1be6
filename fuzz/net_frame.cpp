// The reader of network play's frames and messages: the input is a stream from a peer, fed in
// pieces whose sizes come from its first byte. Every body read must decode or say why; a
// message read is written again and reads back as the same kind.
#include "fuzz_input.h"
#include "net/frame.h"
#include "net/message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const std::string stream = InputText(data + 1, size - 1);
    net::FrameReader reader;
    reader.AllowSnapshot((data[0] & 0x80) != 0);
    for (std::size_t at = 0; at < stream.size() && !reader.Broken(); at += piece) {
        reader.Feed(std::string_view(stream).substr(at, piece));
        std::string body;
        while (reader.Next(body)) {
            FUZZ_REQUIRE(!body.empty() && body.size() <= net::LargestSnapshot);
            std::string why;
            const auto message = net::Decode(body, why);
            if (!message) {
                FUZZ_REQUIRE(!why.empty());
                continue;
            }
            const auto again = net::Decode(net::Encode(*message), why);
            FUZZ_REQUIRE(again && again->What == message->What);
            FUZZ_REQUIRE(net::Encode(*again) == net::Encode(*message));
        }
    }
    FUZZ_REQUIRE(reader.Broken() == !reader.Error().empty());
    return 0;
}

// SHA-256 and the system's secure random bytes (OpenSSL's libcrypto), as the match needs them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace net
{

using Digest = std::array<std::uint8_t, 32>;

Digest Sha256(std::string_view bytes);
inline Digest Sha256(const Digest& digest)
{
    return Sha256(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}
// 32 bytes from the system's secure random source; raises std::runtime_error when it has none.
Digest SecureRandom();

// Lower-case hex, two characters a byte; DigestOfHex takes exactly 64 hex digits (either case).
std::string Hex(const Digest& digest);
bool DigestOfHex(std::string_view hex, Digest& digest);

} // namespace net

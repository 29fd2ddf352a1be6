// SHA-256, HMAC, PBKDF2 and the system's secure random bytes (libgcrypt, which every Qt program
// on Debian has loaded already), as the match and the broker's line need them.
#pragma once

#include <array>
#include <cstddef>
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
// HMAC-SHA-256 of the bytes under the key.
Digest HmacSha256(std::string_view key, std::string_view bytes);
inline Digest HmacSha256(const Digest& key, std::string_view bytes)
{
    return HmacSha256(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()), bytes);
}
// PBKDF2 with HMAC-SHA-256: 32 bytes of key from a secret, a salt and a count of rounds.
Digest Pbkdf2Sha256(std::string_view secret, std::string_view salt, unsigned long rounds);
// Whether two runs of bytes of one length are equal, in a time that does not tell where they
// differ.
bool SameBytes(const void* a, const void* b, std::size_t length);

// Lower-case hex, two characters a byte; DigestOfHex takes exactly 64 hex digits (either case).
std::string Hex(const Digest& digest);
bool DigestOfHex(std::string_view hex, Digest& digest);

} // namespace net

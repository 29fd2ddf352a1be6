/*
 * Wraps libgcrypt for hashing, keyed hashing, key derivation and secure random bytes, and each of
 * these entry points starts the library through StartGcrypt first. Byte comparison and hex
 * conversion of digests need no library. Every library failure is raised as std::runtime_error.
 */
#include "net/crypto.h"

#include <gcrypt.h>
#include <mutex>
#include <stdexcept>
#include <string>

namespace net
{

namespace
{

// The library checks its version once before any other call; another part of the process
// (systemd's library, in a Qt program) may have done it already.
void StartGcrypt()
{
    static std::once_flag once;
    // call_once runs the setup for the first caller only; if the setup throws, the flag stays
    // unset and the next call tries again.
    std::call_once(once, [] {
        if (!gcry_check_version(GCRYPT_VERSION))
            throw std::runtime_error("libgcrypt is older than the game was built with");
        // When another user in the process has already finished initialisation, its settings are
        // kept; otherwise secure memory is turned off and initialisation is marked finished.
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
    });
}

} // namespace

Digest Sha256(std::string_view bytes)
{
    StartGcrypt();
    Digest digest{};
    gcry_md_hash_buffer(GCRY_MD_SHA256, digest.data(), bytes.data(), bytes.size());
    return digest;
}

Digest SecureRandom()
{
    StartGcrypt();
    Digest bytes{};
    gcry_randomize(bytes.data(), bytes.size(), GCRY_STRONG_RANDOM);
    return bytes;
}

Digest HmacSha256(std::string_view key, std::string_view bytes)
{
    StartGcrypt();
    gcry_mac_hd_t mac = nullptr;
    Digest out{};
    std::size_t length = out.size();
    const bool made = gcry_mac_open(&mac, GCRY_MAC_HMAC_SHA256, 0, nullptr) == 0;
    // Each step runs only when the one before it succeeded; the length check refuses a MAC that is
    // not exactly 32 bytes.
    const bool done = made && gcry_mac_setkey(mac, key.data(), key.size()) == 0 &&
                      gcry_mac_write(mac, bytes.data(), bytes.size()) == 0 &&
                      gcry_mac_read(mac, out.data(), &length) == 0 && length == out.size();
    // The handle is closed whenever it was opened, before any throw.
    if (made)
        gcry_mac_close(mac);
    if (!done)
        throw std::runtime_error("HMAC-SHA-256 is not available");
    return out;
}

Digest Pbkdf2Sha256(std::string_view secret, std::string_view salt, unsigned long rounds)
{
    StartGcrypt();
    Digest key{};
    if (gcry_kdf_derive(secret.data(), secret.size(), GCRY_KDF_PBKDF2, GCRY_MD_SHA256, salt.data(), salt.size(),
                        rounds, key.size(), key.data()) != 0)
        throw std::runtime_error("PBKDF2 is not available");
    return key;
}

bool SameBytes(const void* a, const void* b, std::size_t length)
{
    const auto* x = static_cast<const volatile unsigned char*>(a);
    const auto* y = static_cast<const volatile unsigned char*>(b);
    unsigned char differ = 0;
    // Every byte is compared with no early exit, and the volatile reads keep each load; any
    // difference leaves a bit set in differ.
    for (std::size_t i = 0; i < length; ++i)
        differ |= static_cast<unsigned char>(x[i] ^ y[i]);
    return differ == 0;
}

std::string Hex(const Digest& digest)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        // The high nibble comes first: 0xA5 becomes "a5".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

bool DigestOfHex(std::string_view hex, Digest& digest)
{
    if (hex.size() != digest.size() * 2)
        return false;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // Filled in a local copy, so digest changes only when all 64 digits are valid; the pair "0A"
    // reads as 10.
    Digest read{};
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int high = value(hex[2 * i]);
        const int low = value(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        read[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    digest = read;
    return true;
}

} // namespace net

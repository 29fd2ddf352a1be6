/*
 * Builds and checks the hash chains of fair chance and turns a pair of revealed links into the
 * seed of a draw.
 */
#include "net/chance.h"

#include <random>
#include <string>

namespace net
{

OwnChain::OwnChain() : OwnChain(SecureRandom()) {}

// Links are filled from the secret at index ChainLength down to index 0, so the commitment is the
// secret hashed ChainLength times.
OwnChain::OwnChain(const Digest& secret) : links_(ChainLength + 1)
{
    links_.back() = secret;
    for (int k = ChainLength; k > 0; --k)
        links_[k - 1] = Sha256(links_[k]);
}

bool PeerChain::Reveal(int k, const Digest& link)
{
    // Links may be skipped (after a game taken from the host), never reused.
    if (k <= revealed_ || k > ChainLength)
        return false;
    Digest back = link;
    // The new link is hashed k - revealed_ times: with 3 links revealed and k = 5, two hashes must
    // give the last link taken.
    for (int step = k; step > revealed_; --step)
        back = Sha256(back);
    if (back != last_)
        return false;
    last_ = link;
    revealed_ = k;
    return true;
}

namespace
{

Digest DrawDigest(const Digest& hostLink, const Digest& guestLink, int k)
{
    std::string bytes(hostLink.begin(), hostLink.end());
    bytes.append(guestLink.begin(), guestLink.end());
    // The two 32-byte links followed by k as 8 big-endian bytes make 72 bytes to hash.
    const auto index = static_cast<std::uint64_t>(k);
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes += static_cast<char>((index >> shift) & 0xff);
    return Sha256(bytes);
}

} // namespace

void SeedDraw(RandomEngine& engine, const Digest& hostLink, const Digest& guestLink, int k)
{
    const Digest digest = DrawDigest(hostLink, guestLink, k);
    std::uint32_t words[8];
    for (int w = 0; w < 8; ++w)
        words[w] = (std::uint32_t(digest[4 * w]) << 24) | (std::uint32_t(digest[4 * w + 1]) << 16) |
                   (std::uint32_t(digest[4 * w + 2]) << 8) | std::uint32_t(digest[4 * w + 3]);
    std::seed_seq seeds(words, words + 8);
    engine.seed(seeds);
}

std::uint32_t DealSeed(const Digest& hostLink, const Digest& guestLink, int k)
{
    const Digest digest = DrawDigest(hostLink, guestLink, k);
    // The first four digest bytes read big-endian, which are the same bytes SeedDraw reads as its
    // first seed word for the same links and k.
    return (std::uint32_t(digest[0]) << 24) | (std::uint32_t(digest[1]) << 16) |
           (std::uint32_t(digest[2]) << 8) | std::uint32_t(digest[3]);
}

} // namespace net

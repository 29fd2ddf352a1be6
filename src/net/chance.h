// Fair chance between two machines: hash chains, committed before any draw and revealed one
// link a draw.
//
// Each side makes a chain from a secret of 32 random bytes: link N is the secret, link k-1 is
// SHA-256 of link k, and link 0 is the commitment sent at the start. The k-th drawing action
// of the match reveals link k of both chains; each side checks the other's link against the one
// before it, so neither can choose its link once the other's is known, and nobody knows the
// outcome before the mover has committed to the action. The seed of the draw is
//     SHA-256(host's link k || guest's link k || k as 8 bytes big-endian)
// read as eight 32-bit big-endian words into std::seed_seq, which the standard specifies
// exactly, so both machines seed the same engine the same way.
#pragma once

#include "net/crypto.h"
#include "rules/rules.h"

#include <cstdint>
#include <vector>

namespace net
{

constexpr int ChainLength = 16384; // drawing actions a match can make

class OwnChain
{
  public:
    OwnChain(); // from the system's secure random source
    explicit OwnChain(const Digest& secret);
    const Digest& Commitment() const { return links_.front(); }
    // Link k, 1 <= k <= ChainLength.
    const Digest& Link(int k) const { return links_.at(static_cast<std::size_t>(k)); }

  private:
    std::vector<Digest> links_;
};

// The other side's chain as far as it has been revealed.
class PeerChain
{
  public:
    PeerChain() = default;
    explicit PeerChain(const Digest& commitment) : last_(commitment) {}
    // Takes link k when it is after the last one taken and leads back to it by hashing; else
    // false and nothing changes.
    bool Reveal(int k, const Digest& link);
    int Revealed() const { return revealed_; }
    const Digest& Last() const { return last_; }

  private:
    Digest last_{};
    int revealed_ = 0;
};

// Seeds engine for the k-th drawing action from both sides' links.
void SeedDraw(RandomEngine& engine, const Digest& hostLink, const Digest& guestLink, int k);
// The seed of a new game's deal (StartGame takes 32 bits), from the same digest.
std::uint32_t DealSeed(const Digest& hostLink, const Digest& guestLink, int k);

} // namespace net

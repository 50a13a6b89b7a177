#pragma once
// An ordered set of ranking keys that also answers "how many keys come before this one"
// and "which keys sit at positions k..k+n" in O(log n): a treap whose nodes count their subtree.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace server {

// One ranking entry: higher value first, then the earlier tie counter, then the lower user id.
struct RankKey {
    int64_t value = 0;   // score (or total) being ranked
    uint64_t tie = 0;    // when the value was reached: smaller is earlier
    int64_t userId = 0;  // owner; makes every key unique
};

// True when a ranks ahead of b.
bool RanksBefore(const RankKey& a, const RankKey& b);
bool operator==(const RankKey& a, const RankKey& b);

class OrderStatisticIndex {
public:
    // Replaces the contents with keys, which must be unique and in rank order: built in one
    // pass (a treap from sorted input), with no search per key.
    void Assign(const std::vector<RankKey>& sortedKeys);
    // Add a key; returns false (and changes nothing) when an equal key is present.
    bool Insert(const RankKey& key);
    // Remove a key; returns false when it is not present.
    bool Erase(const RankKey& key);
    // Number of keys ranked ahead of key (present or not).
    size_t CountBefore(const RankKey& key) const;
    // Up to limit keys starting at position skip (0 = first), in rank order.
    std::vector<RankKey> Range(size_t skip, size_t limit) const;
    size_t Size() const;

private:
    struct Node {
        RankKey key;
        uint32_t priority = 0;
        uint32_t size = 0;
        uint32_t left = 0;
        uint32_t right = 0;
    };

    uint32_t NextPriority();
    uint32_t NewNode(const RankKey& key, uint32_t priority);
    // Makes child the parent's left or right subtree, or the root when parent is 0.
    void Link(uint32_t parent, bool onLeft, uint32_t child);
    void Update(uint32_t t);
    // Splits t into keys ranked before key and the rest.
    void Split(uint32_t t, const RankKey& key, uint32_t& before, uint32_t& rest);
    uint32_t Merge(uint32_t a, uint32_t b);
    // Whether the subtree t holds key.
    bool Contains(uint32_t t, const RankKey& key) const;
    void Collect(uint32_t t, size_t& skip, size_t& limit, std::vector<RankKey>& out) const;

    std::vector<Node> nodes{Node{}};  // slot 0 is the empty subtree
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> path;  // the walk of an insert or erase, kept so that neither allocates
    uint32_t root = 0;
    uint32_t randomState = 0x9e3779b9u;
};

}  // namespace server

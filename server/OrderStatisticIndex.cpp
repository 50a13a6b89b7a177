/*
 * Keeps ranking keys in a treap: keys run in RanksBefore order from left to right, and no child
 * has a higher priority than its parent, which keeps the expected depth logarithmic. Nodes sit in
 * one vector and refer to each other by index. Slot 0 is the empty subtree with size 0, so child
 * sizes are read without a check. Insert and Erase walk down while recording the path, reshape one
 * subtree with Split or Merge, hang it back with Link, then correct the sizes above it.
 * CountBefore and Range use those sizes to pass over whole subtrees.
 */
#include "server/OrderStatisticIndex.h"

namespace server {

bool RanksBefore(const RankKey& a, const RankKey& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.tie != b.tie) return a.tie < b.tie;
    return a.userId < b.userId;
}

// Compares the same fields as RanksBefore, so two keys are equal exactly when neither ranks before
// the other; the tree searches depend on that.
bool operator==(const RankKey& a, const RankKey& b) {
    return a.value == b.value && a.tie == b.tie && a.userId == b.userId;
}

void OrderStatisticIndex::Assign(const std::vector<RankKey>& sortedKeys) {
    nodes.assign(1, Node{});
    nodes.reserve(sortedKeys.size() + 1);
    freeSlots.clear();
    // The right spine of the tree built so far, root first. A node's subtree is complete when
    // it leaves the spine, so its size is set then; the spine's sizes are set at the end.
    std::vector<uint32_t> spine;
    for (const RankKey& key : sortedKeys) {
        const uint32_t t = NewNode(key, NextPriority());
        uint32_t last = 0;
        // With priorities 5, 3, 9 the spine grows to nodes 1, 2; node 3 then pops both, takes node
        // 1 (which still has 2 on its right) as its left child and becomes the root.
        while (!spine.empty() && nodes[spine.back()].priority < nodes[t].priority) {
            last = spine.back();
            spine.pop_back();
            Update(last);
        }
        nodes[t].left = last;
        if (!spine.empty()) nodes[spine.back()].right = t;
        spine.push_back(t);
    }
    // Bottom up, because a node's size is computed from its right child, the next one down the
    // spine.
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) Update(*it);
    root = spine.empty() ? 0 : spine.front();
}

bool OrderStatisticIndex::Insert(const RankKey& key) {
    // One walk down to where the new node's priority puts it (the nodes passed stay above it
    // and grow by one); the subtree found there is split around the key.
    const uint32_t priority = NextPriority();
    path.clear();
    uint32_t parent = 0;
    bool onLeft = false;
    uint32_t t = root;
    while (t != 0 && nodes[t].priority >= priority) {
        const Node& n = nodes[t];
        if (n.key == key) return false;
        path.push_back(t);
        parent = t;
        onLeft = RanksBefore(key, n.key);
        t = onLeft ? n.left : n.right;
    }
    // The key may still sit below the stopping point. This must be known before Split, which
    // changes links and would put an equal key into rest, leaving a duplicate.
    if (Contains(t, key)) return false;
    uint32_t before = 0;
    uint32_t rest = 0;
    Split(t, key, before, rest);
    const uint32_t added = NewNode(key, priority);
    nodes[added].left = before;
    nodes[added].right = rest;
    Update(added);
    Link(parent, onLeft, added);
    // Sizes grow only now, so both early returns leave the tree untouched.
    for (const uint32_t passed : path) ++nodes[passed].size;
    return true;
}

bool OrderStatisticIndex::Erase(const RankKey& key) {
    path.clear();
    uint32_t parent = 0;
    bool onLeft = false;
    uint32_t t = root;
    while (t != 0 && !(nodes[t].key == key)) {
        path.push_back(t);
        parent = t;
        onLeft = RanksBefore(key, nodes[t].key);
        t = onLeft ? nodes[t].left : nodes[t].right;
    }
    if (t == 0) return false;
    // Everything left of the removed node ranks before everything right of it, as Merge requires.
    Link(parent, onLeft, Merge(nodes[t].left, nodes[t].right));
    nodes[t] = Node{};
    freeSlots.push_back(t);
    for (const uint32_t passed : path) --nodes[passed].size;
    return true;
}

size_t OrderStatisticIndex::CountBefore(const RankKey& key) const {
    size_t count = 0;
    uint32_t t = root;
    while (t != 0) {
        const Node& n = nodes[t];
        // A node ahead of key brings its whole left subtree along. An equal key goes left and is
        // not counted: among values 30, 20, 10, the key with 20 gives 1.
        if (RanksBefore(n.key, key)) {
            count += nodes[n.left].size + 1;
            t = n.right;
        } else {
            t = n.left;
        }
    }
    return count;
}

std::vector<RankKey> OrderStatisticIndex::Range(size_t skip, size_t limit) const {
    std::vector<RankKey> out;
    if (skip >= Size()) return out;
    // Compared by subtraction, since skip + limit could overflow; skip is below Size() here.
    if (limit > Size() - skip) limit = Size() - skip;
    out.reserve(limit);
    Collect(root, skip, limit, out);
    return out;
}

size_t OrderStatisticIndex::Size() const {
    return nodes[root].size;
}

// A nonzero state never becomes zero under these shifts, so the sequence cannot get stuck.
uint32_t OrderStatisticIndex::NextPriority() {
    // xorshift32: priorities only need to look random, not be secret.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return randomState;
}

uint32_t OrderStatisticIndex::NewNode(const RankKey& key, uint32_t priority) {
    Node n{key, priority, 1, 0, 0};
    if (!freeSlots.empty()) {
        const uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        nodes[slot] = n;
        return slot;
    }
    nodes.push_back(n);
    return static_cast<uint32_t>(nodes.size() - 1);
}

void OrderStatisticIndex::Link(uint32_t parent, bool onLeft, uint32_t child) {
    if (parent == 0) {
        root = child;
    } else if (onLeft) {
        nodes[parent].left = child;
    } else {
        nodes[parent].right = child;
    }
}

void OrderStatisticIndex::Update(uint32_t t) {
    Node& n = nodes[t];
    n.size = nodes[n.left].size + nodes[n.right].size + 1;
}

// Only one side of t needs cutting: if t ranks before key, so does its left subtree, and the
// recursion goes right. Sizes are recomputed on the way back up.
void OrderStatisticIndex::Split(uint32_t t, const RankKey& key, uint32_t& before, uint32_t& rest) {
    if (t == 0) {
        before = rest = 0;
        return;
    }
    if (RanksBefore(nodes[t].key, key)) {
        uint32_t right = 0;
        Split(nodes[t].right, key, right, rest);
        nodes[t].right = right;
        before = t;
    } else {
        uint32_t left = 0;
        Split(nodes[t].left, key, before, left);
        nodes[t].left = left;
        rest = t;
    }
    Update(t);
}

// Every key in a must rank before every key in b. The root with the higher priority stays on top,
// and the other tree is merged into its inner side.
uint32_t OrderStatisticIndex::Merge(uint32_t a, uint32_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    if (nodes[a].priority > nodes[b].priority) {
        const uint32_t right = Merge(nodes[a].right, b);
        nodes[a].right = right;
        Update(a);
        return a;
    }
    const uint32_t left = Merge(a, nodes[b].left);
    nodes[b].left = left;
    Update(b);
    return b;
}

bool OrderStatisticIndex::Contains(uint32_t t, const RankKey& key) const {
    while (t != 0) {
        const Node& n = nodes[t];
        if (n.key == key) return true;
        t = RanksBefore(key, n.key) ? n.left : n.right;
    }
    return false;
}

// skip and limit are shared by the whole recursion and count down as keys are passed or taken. For
// three keys with the middle one at the root, skip 1 and limit 2 pass the left child by its size,
// then take the root and the right child.
void OrderStatisticIndex::Collect(uint32_t t, size_t& skip, size_t& limit, std::vector<RankKey>& out) const {
    if (t == 0 || limit == 0) return;
    const Node& n = nodes[t];
    const size_t leftSize = nodes[n.left].size;
    if (skip >= leftSize) {
        skip -= leftSize;
    } else {
        Collect(n.left, skip, limit, out);
    }
    if (limit == 0) return;
    if (skip > 0) {
        --skip;
    } else {
        out.push_back(n.key);
        --limit;
    }
    Collect(n.right, skip, limit, out);
}

}  // namespace server

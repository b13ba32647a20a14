#pragma once
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine {

// A dynamic bounding volume tree over fattened boxes: the broad phase of the physics queries. Each leaf
// keeps a box grown by a margin around its item's tight bounds, so an item that moves a little stays in
// place; only when its bounds leave the fat box is the leaf re-inserted. Inner boxes contain their
// children's, and rotations keep the tree balanced. Boxes must be finite.
class AabbTree {
public:
    static constexpr int32_t kNull = -1;

    // Returns the leaf holding `item` (an opaque value given back to query visitors).
    int32_t Insert(const geometry::Aabb& tight, int32_t item);
    void Remove(int32_t leaf);
    // Re-inserts the leaf when `tight` is no longer inside its fat box (the new one reaching a little ahead
    // in the direction it moved); true when it did.
    bool Move(int32_t leaf, const geometry::Aabb& tight);
    // Rebuilds the inner nodes top-down once new leaves since the last build reach half the leaves: a tree
    // grown one insertion at a time (a stage loading) costs about twice as much to query. Moves do not
    // count (they re-insert one leaf at its best place). Leaves keep their indexes.
    void Optimize();
    void Rebuild();

    int32_t item(int32_t leaf) const { return m_Nodes[static_cast<size_t>(leaf)].item; }
    const geometry::Aabb& fatBox(int32_t leaf) const { return m_Nodes[static_cast<size_t>(leaf)].box; }
    int height() const { return m_Root == kNull ? 0 : m_Nodes[static_cast<size_t>(m_Root)].height; }
    int leafCount() const { return m_Leaves; }

    // Calls `visit(item)` for every leaf whose fat box passes `test(box)`; subtrees whose box fails are
    // skipped, so `test` must pass every box that contains a passing one (a monotone test).
    template <class Test, class Visit>
    void Query(Test&& test, Visit&& visit) const;

    // Checks the structure (parent links, heights, boxes containing children); for tests.
    bool Valid() const;

private:
    struct Node {
        geometry::Aabb box;
        int32_t parent = kNull;  // next free node while on the free list
        int32_t child1 = kNull;  // kNull for a leaf
        int32_t child2 = kNull;
        int32_t height = 0;  // 0 for a leaf, -1 while free
        int32_t item = 0;

        bool leaf() const { return child1 == kNull; }
    };

    template <class Test, class Visit>
    void QueryFrom(int32_t root, Test& test, Visit& visit) const;
    int32_t Allocate();
    void Free(int32_t index);
    void InsertLeaf(int32_t leaf);
    void RemoveLeaf(int32_t leaf);
    void Refit(int32_t index);
    int32_t Balance(int32_t index);
    bool ValidFrom(int32_t index, int32_t parent) const;
    int32_t Build(size_t begin, size_t end);

    std::vector<Node> m_Nodes;
    int32_t m_Root = kNull;
    int32_t m_Free = kNull;
    int m_Leaves = 0;
    int m_Insertions = 0;  // new leaves since the last build
    std::vector<int32_t> m_BuildLeaves;
    std::vector<float> m_BuildCosts;
};

template <class Test, class Visit>
void AabbTree::Query(Test&& test, Visit&& visit) const {
    if (m_Root != kNull) QueryFrom(m_Root, test, visit);
}

template <class Test, class Visit>
void AabbTree::QueryFrom(int32_t root, Test& test, Visit& visit) const {
    const Node& top = m_Nodes[static_cast<size_t>(root)];
    if (!test(top.box)) return;
    if (top.leaf()) {
        visit(top.item);
        return;
    }
    // The stack holds inner nodes that passed. Both children are tested together: two independent tests
    // overlap in the pipeline instead of waiting on each other's branch. A balanced tree stays far below
    // this depth; the stack is local so visitors may query again.
    constexpr int kStack = 64;
    int32_t stack[kStack];
    int size = 0;
    stack[size++] = root;
    while (size > 0) {
        const Node& node = m_Nodes[static_cast<size_t>(stack[--size])];
        const Node& a = m_Nodes[static_cast<size_t>(node.child1)];
        const Node& b = m_Nodes[static_cast<size_t>(node.child2)];
        const bool hitA = test(a.box), hitB = test(b.box);
        for (const auto& [child, index, hit] : {std::tuple<const Node&, int32_t, bool>{b, node.child2, hitB},
                                                std::tuple<const Node&, int32_t, bool>{a, node.child1, hitA}}) {
            if (!hit) continue;
            if (child.leaf())
                visit(child.item);
            else if (size < kStack)
                stack[size++] = index;
            else
                QueryFrom(index, test, visit);
        }
    }
}

}  // namespace engine

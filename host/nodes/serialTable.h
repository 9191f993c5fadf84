#pragma once
// SerialTable: the live nodes by serial number, so that a weak link finds its node. An open
// table (linear probing, entries shifted back on removal): adding and removing a node, which
// every node's making and freeing do, allocates only when the table grows.

#include <cstddef>
#include <vector>

class BaseList2D;

class SerialTable {
public:
    // serial is non-zero and not present yet.
    void add(unsigned long long serial, BaseList2D* node);
    // Does nothing for a serial that is not present.
    void remove(unsigned long long serial);
    // Null for one that is not present (and for 0).
    BaseList2D* find(unsigned long long serial) const;
    std::size_t size() const { return _count; }

private:
    struct Slot {
        unsigned long long serial = 0;  // 0: free
        BaseList2D* node = nullptr;
    };
    std::size_t home(unsigned long long serial) const;
    void grow();

    std::vector<Slot> _slots;  // a power of two in size, at most half full
    std::size_t _count = 0;
};

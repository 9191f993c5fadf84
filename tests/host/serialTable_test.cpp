#include <cstdint>
#include <iterator>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "host/nodes/serialTable.h"

namespace {

BaseList2D* nodeFor(unsigned long long serial) { return reinterpret_cast<BaseList2D*>(static_cast<uintptr_t>(serial * 16)); }

}  // namespace

// Removals shift later entries back into the gap: after any mix of adds and removes, through
// several growths and with runs wrapping round the table's end, every entry is found and every
// removed one is gone. A std::map kept beside it is the reference.
TEST(HostSerialTable, AgreesWithAMapThroughAddsAndRemoves) {
    SerialTable table;
    std::map<unsigned long long, BaseList2D*> reference;
    std::mt19937_64 random(7);
    unsigned long long next = 1;
    for (int step = 0; step < 20000; ++step) {
        const bool add = reference.empty() || random() % 5 < 3;
        if (add) {
            table.add(next, nodeFor(next));
            reference[next] = nodeFor(next);
            ++next;
        } else {
            auto it = reference.begin();
            std::advance(it, static_cast<long>(random() % reference.size()));
            table.remove(it->first);
            reference.erase(it);
        }
        if (step % 997 == 0)
            for (unsigned long long s = 0; s < next + 2; ++s) {
                auto it = reference.find(s);
                ASSERT_EQ(table.find(s), it == reference.end() ? nullptr : it->second) << "serial " << s;
            }
    }
    EXPECT_EQ(table.size(), reference.size());
    table.remove(next + 5);  // not present: nothing changes
    table.remove(0);
    EXPECT_EQ(table.size(), reference.size());
    for (const auto& e : reference) EXPECT_EQ(table.find(e.first), e.second);
}

/*
 * Tests the value types a plug-in exchanges with the host: GeData, BaseContainer, Description and
 * TriState. Custom values are followed through a registered class whose AllocData and FreeData
 * keep a global instance count, so a test can tell a copy from a move and spot a leak. The fixture
 * resets that count and registers a fresh class before each of its tests. The plain tests at the
 * end of the chain need no registered class.
 */
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "host/interface/registry.h"
#include "host/values/baseContainer.h"
#include "host/values/customDataType.h"
#include "host/values/triState.h"
#include "tests/support/standinFixture.h"

namespace {

// A custom value that counts its instances, so tests see every copy and free.
struct Counter : CustomDataType {
    int value = 0;
};
// Changed only by AllocData and FreeData. Counters made directly, such as those from counter(),
// are not included.
int liveCounters = 0;

class CounterClass : public CustomDataTypeClass {
public:
    static constexpr LONG ID = 4242;
    LONG GetId() override { return ID; }
    CustomDataType* AllocData() override {
        // Fails before counting, so a refused allocation leaves liveCounters as it was.
        if (failAlloc) return nullptr;
        ++liveCounters;
        return new Counter;
    }
    // Null is accepted and not counted. The cast is needed for the delete to run on the type that
    // AllocData created.
    void FreeData(CustomDataType* d) override {
        if (!d) return;
        --liveCounters;
        delete static_cast<Counter*>(d);
    }
    Bool CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans*) override {
        static_cast<Counter*>(dst)->value = static_cast<const Counter*>(src)->value;
        return true;
    }
    // Answers only equal (0) or different (1), never which is smaller; that is enough for == and
    // !=.
    LONG Compare(const CustomDataType* a, const CustomDataType* b) override {
        return static_cast<const Counter*>(a)->value != static_cast<const Counter*>(b)->value;
    }
    Bool WriteData(const CustomDataType*, HyperFile*) override { return true; }
    Bool ReadData(CustomDataType*, HyperFile*, LONG) override { return true; }
    const CHAR* GetResourceSym() override { return "COUNTER"; }
    bool failAlloc = false;
};

Counter counter(int value) {
    Counter c;
    c.value = value;
    return c;
}

}  // namespace

class HostCustomData : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        liveCounters = 0;
        // A new class per test, so failAlloc starts out false.
        cls = new CounterClass;
        ASSERT_TRUE(RegisterCustomDataTypePlugin("Counter", 0, cls, 1));
    }
    CounterClass* cls = nullptr;  // owned by the registry
};

TEST_F(HostCustomData, ValuesAreCopiedComparedAndFreedThroughTheirClass) {
    {
        const GeData a(CounterClass::ID, counter(7));
        EXPECT_EQ(a.GetType(), CounterClass::ID);
        EXPECT_EQ(liveCounters, 1);  // a copy of the argument, made by the class
        ASSERT_NE(a.GetCustomDataType(CounterClass::ID), nullptr);
        EXPECT_EQ(a.GetCustomDataType(5), nullptr);
        EXPECT_EQ(static_cast<Counter*>(a.GetCustomDataType(CounterClass::ID))->value, 7);

        GeData b = a;
        EXPECT_EQ(liveCounters, 2);
        // Equal values in separate instances, which is why writing to b below leaves a at 7.
        EXPECT_NE(b.GetCustomDataType(CounterClass::ID), a.GetCustomDataType(CounterClass::ID));
        EXPECT_EQ(a, b);
        static_cast<Counter*>(b.GetCustomDataType(CounterClass::ID))->value = 8;
        EXPECT_NE(a, b);
        b = GeData(3);  // replacing the value frees it
        EXPECT_EQ(liveCounters, 1);
        // The temporary is gone at the end of the statement, so the count is back at 1 on the next
        // line.
        EXPECT_EQ(GeData(CounterClass::ID, counter(1)).GetType(), CounterClass::ID);
        EXPECT_EQ(liveCounters, 1);
    }
    EXPECT_EQ(liveCounters, 0);
}

TEST_F(HostCustomData, UnregisteredTypesAndFailedAllocationsGiveNoValue) {
    // No class is registered for 777, so nothing can copy the argument and the value stays empty.
    EXPECT_EQ(GeData(777, counter(1)).GetType(), DA_NIL);
    cls->failAlloc = true;
    EXPECT_EQ(GeData(CounterClass::ID, counter(1)).GetType(), DA_NIL);
    EXPECT_EQ(liveCounters, 0);
}

TEST_F(HostCustomData, ContainersLendTheStoredValue) {
    BaseContainer bc;
    bc.SetData(1306, GeData(CounterClass::ID, counter(5)));
    EXPECT_EQ(liveCounters, 1);
    CustomDataType* lent = bc.GetCustomDataType(1306, CounterClass::ID);
    ASSERT_NE(lent, nullptr);
    static_cast<Counter*>(lent)->value = 6;  // written in place
    EXPECT_EQ(static_cast<const Counter*>(bc.GetCustomDataType(1306, CounterClass::ID))->value, 6);
    // The entry exists but holds another type, which gives null just like a missing id.
    EXPECT_EQ(bc.GetCustomDataType(1306, CounterClass::ID + 1), nullptr);
    EXPECT_EQ(bc.GetCustomDataType(1, CounterClass::ID), nullptr);

    BaseContainer copy = bc;  // deep
    EXPECT_EQ(liveCounters, 2);
    EXPECT_EQ(copy, bc);
    static_cast<Counter*>(copy.GetCustomDataType(1306, CounterClass::ID))->value = 9;
    EXPECT_NE(copy, bc);
    // Removing the entry frees its value; the one left belongs to copy.
    bc.RemoveData(1306);
    EXPECT_EQ(liveCounters, 1);
}

TEST_F(HostCustomData, MovingIntoAContainerTakesTheValueOverAndCopiesStayApart) {
    BaseContainer bc;
    bc.SetLong(1, 3);
    GeData first(CounterClass::ID, counter(5));
    // Remembered to show that the move hands over this very instance; a copy would have another
    // address.
    const CustomDataType* made = first.GetCustomDataType(CounterClass::ID);
    bc.SetData(1306, std::move(first));
    EXPECT_EQ(liveCounters, 1);
    EXPECT_EQ(bc.GetCustomDataType(1306, CounterClass::ID), made);
    EXPECT_EQ(first.GetType(), DA_NIL);  // NOLINT(bugprone-use-after-move): left empty
    // Over an entry of that id: the old value is freed, the new one taken over.
    GeData second(CounterClass::ID, counter(8));
    made = second.GetCustomDataType(CounterClass::ID);
    bc.SetData(1306, std::move(second));
    EXPECT_EQ(liveCounters, 1);
    EXPECT_EQ(bc.GetCustomDataType(1306, CounterClass::ID), made);
    // InsData appends even then.
    bc.InsData(1306, GeData(CounterClass::ID, counter(2)));
    ASSERT_EQ(bc.GetCount(), 3);
    EXPECT_EQ(liveCounters, 2);
    // A lookup by id finds the first of the two entries, so it gives 8 and not the appended 2.
    EXPECT_EQ(static_cast<const Counter*>(bc.GetCustomDataType(1306, CounterClass::ID))->value, 8);

    BaseContainer copy = bc;
    // bc holds two counters under 1306, and the copy duplicates both: 2 + 2 = 4.
    EXPECT_EQ(liveCounters, 4);
    static_cast<Counter*>(copy.GetCustomDataType(1306, CounterClass::ID))->value = 9;
    EXPECT_EQ(static_cast<const Counter*>(bc.GetCustomDataType(1306, CounterClass::ID))->value, 8);
    // Replaces the first entry in copy only: the 9 is freed and the 1 allocated, so the count
    // stays at 4.
    copy.SetData(1306, GeData(CounterClass::ID, counter(1)));
    EXPECT_EQ(static_cast<const Counter*>(bc.GetCustomDataType(1306, CounterClass::ID))->value, 8);
    EXPECT_EQ(liveCounters, 4);
}

TEST(HostDescription, RecordsParametersInOrderAndIndexesLevels) {
    Description desc;
    BaseContainer props;
    props.SetString(DESC_NAME, String("a"));
    desc.SetParameter(DescID(DescLevel(1002, DTYPE_REAL, 7)), props, DescID(DescLevel(DESCID_ROOT)));
    desc.SetParameter(DescID(DescLevel(1, DTYPE_LONG), DescLevel(2)), BaseContainer(), DescID());
    ASSERT_EQ(desc.standinEntries().size(), 2u);
    const DescID& first = desc.standinEntries()[0].id;
    EXPECT_EQ(first.GetDepth(), 1);
    EXPECT_EQ(first[0].id, 1002);
    EXPECT_EQ(first[0].dtype, DTYPE_REAL);
    EXPECT_EQ(first[0].creator, 7);
    EXPECT_EQ(first[1].id, 0);  // past the depth: a zero level
    // An index below zero is answered with a zero level too.
    EXPECT_EQ(first[-1].id, 0);
    EXPECT_EQ(desc.standinEntries()[0].props.GetString(DESC_NAME), String("a"));
    EXPECT_EQ(desc.standinEntries()[0].group, DescID(DescLevel(DESCID_ROOT)));
    EXPECT_EQ(desc.standinEntries()[1].id[1].id, 2);
}

TEST(HostValues, HugeDoublesNarrowToTheLargestFloat) {
    // A finite double beyond the float range is clamped to the largest float of its sign, since a
    // plain conversion would be undefined in C++. Infinity is not clamped.
    EXPECT_EQ(GeData(1e300).GetReal(), 3.4028234663852886e38f);
    EXPECT_EQ(GeData(-1e300).GetReal(), -3.4028234663852886e38f);
    EXPECT_EQ(GeData(0.1).GetReal(), 0.1f);
    EXPECT_TRUE(std::isinf(GeData(HUGE_VAL).GetReal()));
}

TEST(HostTriState, AmbiguousOnceTheValuesDiffer) {
    TriState<GeData> t;
    EXPECT_TRUE(t.IsEmpty());
    t.Add(GeData(1));
    t.Add(GeData(1));
    // Two equal values still count as one, so the state is not ambiguous.
    EXPECT_FALSE(t.GetTri());
    t.Add(GeData(2));
    EXPECT_TRUE(t.GetTri());
    // The first value stays readable after a different one has been added.
    EXPECT_EQ(t.GetValue().GetLong(), 1);
    EXPECT_FALSE(TriState<GeData>(GeData(3)).GetTri());
}

TEST_F(HostCustomData, AssigningOverAValueOfTheSameClassCopiesIntoIt) {
    GeData a(CounterClass::ID, counter(4));
    GeData b(CounterClass::ID, counter(9));
    // The address of b's instance before the assignment, to show that CopyData writes into it and
    // no new one is allocated.
    CustomDataType* held = b.GetCustomDataType(CounterClass::ID);
    b = a;
    EXPECT_EQ(liveCounters, 2);
    EXPECT_EQ(b.GetCustomDataType(CounterClass::ID), held);  // still the value b lent
    EXPECT_EQ(static_cast<Counter*>(held)->value, 4);
    EXPECT_EQ(a, b);
    // Over a value of another kind the class makes a fresh one.
    GeData c(5);
    c = a;
    // One instance each for a, b and c.
    EXPECT_EQ(liveCounters, 3);
    EXPECT_EQ(static_cast<Counter*>(c.GetCustomDataType(CounterClass::ID))->value, 4);
}

/*
 * Pins down how a container of ids and values answers reads, converts numbers, orders its entries
 * and copies containers nested in it. Reads take a preset that is returned when the id is missing
 * or its value is of a kind that does not convert. Entries form an ordered list in which an id may
 * occur twice, so setting, inserting and removing differ in which entry they touch.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "host/values/baseContainer.h"
#include "tests/support/hostPrinters.h"

TEST(HostContainer, MissingIdsAnswerThePreset) {
    const BaseContainer bc;
    EXPECT_TRUE(bc.GetBool(1115, true));
    EXPECT_FALSE(bc.GetBool(1115));
    EXPECT_EQ(bc.GetLong(1, 7), 7);
    EXPECT_EQ(bc.GetReal(1, 2.5f), 2.5f);
    EXPECT_EQ(bc.GetString(1, String("x")), String("x"));
    EXPECT_EQ(bc.GetMatrix(1), Matrix());
    EXPECT_EQ(bc.GetData(1).GetType(), DA_NIL);
    EXPECT_EQ(bc.GetDataPointer(1), nullptr);
}

TEST(HostContainer, StoredValuesWinOverPresetsAndNumbersConvert) {
    BaseContainer bc;
    bc.SetBool(1115, false);
    bc.SetReal(1103, 0.7);  // a double comes back narrowed
    bc.SetLong(1301, 12);
    bc.SetString(1000, String("name"));
    bc.SetReal(9, 1e20f);
    bc.SetReal(10, std::nanf(""));
    EXPECT_FALSE(bc.GetBool(1115, true));
    EXPECT_EQ(bc.GetReal(1103, 1.0f), 0.7f);
    EXPECT_EQ(bc.GetLong(1103), 0);        // truncated toward zero
    EXPECT_EQ(bc.GetReal(1301), 12.0f);    // long read as real
    EXPECT_EQ(bc.GetLong(9), 2147483647);  // clamped into the long range
    EXPECT_EQ(bc.GetLong(10), 0);          // not a number
    // A kind that does not convert answers the preset.
    EXPECT_EQ(bc.GetLong(1000, -1), -1);
    EXPECT_EQ(bc.GetString(1301, String("p")), String("p"));
    EXPECT_EQ(bc.GetVector(1301, Vector(1, 2, 3)), Vector(1, 2, 3));
}

TEST(HostContainer, KeepsInsertionOrderAndDuplicates) {
    BaseContainer menu;
    menu.SetString(900001, String("first"));
    // InsData appends even when the id is already there, which lets two entries share id 0.
    // SetString with a known id overwrites instead, so five calls leave four entries.
    menu.InsData(0, GeData(String()));
    menu.SetString(900002, String("second"));
    menu.InsData(0, GeData(String()));
    menu.SetString(900001, String("replaced"));  // the first entry with the id, in place
    ASSERT_EQ(menu.GetCount(), 4);
    const LONG ids[] = {900001, 0, 900002, 0};
    for (LONG i = 0; i < 4; ++i) EXPECT_EQ(menu.GetIndexId(i), ids[i]);
    EXPECT_EQ(menu.GetIndexId(4), NOTOK);
    EXPECT_EQ(menu.GetIndexData(4), nullptr);
    EXPECT_EQ(menu.GetString(900001), String("replaced"));
    EXPECT_EQ(menu.FindIndex(0), 1);
    // One call removes one entry. The ids are then 900001, 900002, 0, which puts the remaining 0
    // at index 2.
    EXPECT_TRUE(menu.RemoveData(0));
    EXPECT_EQ(menu.FindIndex(0), 2);  // the second separator remains
    EXPECT_FALSE(menu.RemoveData(42));
}

TEST(HostContainer, SubContainersAreDeepCopies) {
    BaseContainer sub(7);
    sub.SetLong(1, 1);
    BaseContainer bc;
    bc.SetContainer(5, sub);
    // Changed after it was stored: the container must still hold 1.
    sub.SetLong(1, 2);
    EXPECT_EQ(bc.GetContainer(5).GetLong(1), 1);
    EXPECT_EQ(bc.GetContainer(5).GetId(), 7);

    BaseContainer copy = bc;
    // The instance pointer leads into copy itself, so this write changes copy while bc keeps its
    // own 1.
    copy.GetContainerInstance(5)->SetLong(1, 3);
    EXPECT_EQ(bc.GetContainer(5).GetLong(1), 1);
    EXPECT_EQ(copy.GetContainer(5).GetLong(1), 3);
    EXPECT_NE(copy, bc);
    // Equality looks into nested containers: with the 1 written back, the two are equal again.
    copy.GetContainerInstance(5)->SetLong(1, 1);
    EXPECT_EQ(copy, bc);
    EXPECT_EQ(bc.GetContainerInstance(6), nullptr);
}

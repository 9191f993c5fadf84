/*
 * Checks the typed record stream that files and containers are stored in. Values are read back in
 * the order they were written, and each read has to ask for the type that comes next. A read that
 * cannot be met answers false and leaves the position where it was, so the caller can try again.
 * The same calls work in memory and, between Open and Close, on a file; the truncation tests work
 * on the raw bytes.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "host/files/hyperFile.h"
#include "host/values/baseContainer.h"
#include "tests/support/standinFixture.h"

TEST(HostHyperFile, ReadsBackWhatWasWrittenInOrder) {
    HyperFile hf;
    hf.WriteLong(-5);
    hf.WriteReal(0.1f);
    hf.WriteBool(true);
    hf.WriteString(String("id(x)"));
    hf.WriteString(String());
    LONG l = 0;
    Real r = 0.0f;
    Bool b = false;
    String s, empty("x");
    EXPECT_TRUE(hf.ReadLong(&l));
    EXPECT_TRUE(hf.ReadReal(&r));
    EXPECT_TRUE(hf.ReadBool(&b));
    EXPECT_TRUE(hf.ReadString(&s));
    EXPECT_TRUE(hf.ReadString(&empty));
    EXPECT_EQ(l, -5);
    EXPECT_EQ(r, 0.1f);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, String("id(x)"));
    EXPECT_EQ(empty, String());
    EXPECT_FALSE(hf.ReadLong(&l));  // past the end
}

TEST(HostHyperFile, AWrongTypeOrAShortRecordAnswersFalseInPlace) {
    HyperFile hf;
    hf.WriteLong(3);
    Real r = 7.0f;
    String s;
    EXPECT_FALSE(hf.ReadReal(&r));
    EXPECT_FALSE(hf.ReadString(&s));
    EXPECT_FALSE(hf.ReadLong(nullptr));
    EXPECT_EQ(r, 7.0f);
    // The refused reads consumed nothing, so the long can still be read afterwards.
    EXPECT_EQ(hf.standinReadPosition(), 0u);
    LONG l = 0;
    EXPECT_TRUE(hf.ReadLong(&l));
    EXPECT_EQ(l, 3);

    HyperFile cut;
    cut.WriteLong(1);
    // A long takes five bytes, one for its tag and four for the value, so three bytes leave two of
    // the value.
    cut.standinTruncate(3);  // tag and half the value
    EXPECT_FALSE(cut.ReadLong(&l));

    // A string whose stored length runs past the end, or is negative.
    for (LONG length : {100, -1}) {
        HyperFile bad;
        bad.WriteString(String("abc"));
        std::vector<unsigned char> bytes = bad.standinBytes();
        // Offset 1 skips the tag, so this overwrites the stored length of the string and leaves
        // its text as it was.
        std::memcpy(bytes.data() + 1, &length, 4);
        bad.standinSetBytes(bytes.data(), bytes.size());
        EXPECT_FALSE(bad.ReadString(&s)) << length;
        EXPECT_EQ(bad.standinReadPosition(), 0u);
    }
}

TEST(HostHyperFile, WritesAndReadsFiles) {
    const std::string path = ::testing::TempDir() + "hyperFile_test.bin";
    HyperFile out;
    ASSERT_TRUE(out.Open(Filename(path.c_str()), HYPERFILE_WRITE));
    out.WriteLong(42);
    out.WriteString(String("text"));
    ASSERT_TRUE(out.Close());

    HyperFile in;
    ASSERT_TRUE(in.Open(Filename(path.c_str()), HYPERFILE_READ));
    LONG l = 0;
    String s;
    EXPECT_TRUE(in.ReadLong(&l));
    EXPECT_TRUE(in.ReadString(&s));
    EXPECT_EQ(l, 42);
    EXPECT_EQ(s, String("text"));
    std::remove(path.c_str());
    EXPECT_FALSE(in.Open(Filename(path.c_str()), HYPERFILE_READ));
}

TEST(HostHyperFile, AWriteThatDoesNotReachTheDeviceFailsTheClose) {
    // The full device takes the open but no byte; the bytes sit in the stream's buffer
    // until it is closed.
    HyperFile out;
    ASSERT_TRUE(out.Open(Filename("/dev/full"), HYPERFILE_WRITE));
    out.WriteLong(42);
    // The writes report nothing here, so a caller learns that data was lost only from the result
    // of Close.
    EXPECT_FALSE(out.Close());
    // A folder cannot be opened for writing at all.
    ASSERT_TRUE(out.Open(Filename(::testing::TempDir().c_str()), HYPERFILE_WRITE));
    // Opening for writing answers true even for a folder, and the failure comes out at the close.
    EXPECT_FALSE(out.Close());
}

TEST(HostHyperFile, ContainersRoundTripAndAFaultyRecordChangesNothing) {
    BaseContainer bc(17);
    bc.SetLong(1, 5);
    bc.SetReal(2, 0.25f);
    bc.SetVector(3, Vector(1, 2, 3));
    bc.SetMatrix(4, MatrixMove(Vector(4, 5, 6)));
    bc.SetString(5, String("five"));
    bc.SetFilename(6, Filename("a/b.syl"));
    BaseContainer sub;
    sub.InsData(0, GeData(String()));
    // The same id is inserted twice on purpose: InsData appends, and both entries have to survive
    // the round trip in order.
    sub.InsData(0, GeData(String()));
    bc.SetContainer(7, sub);
    bc.InsData(8, GeData());
    HyperFile hf;
    ASSERT_TRUE(hf.WriteContainer(bc));
    BaseContainer read;
    ASSERT_TRUE(hf.ReadContainer(&read));
    EXPECT_EQ(read, bc);

    const size_t full = hf.standinBytes().size();
    // Cuts the record at every length from 0 to one byte short. Each read has to fail and leave
    // the target with just its own entry, so a container must not be filled until the whole record
    // has been read.
    for (size_t cut = 0; cut < full; ++cut) {
        HyperFile shortened;
        shortened.standinSetBytes(hf.standinBytes().data(), cut);
        BaseContainer kept;
        kept.SetLong(99, 1);
        EXPECT_FALSE(shortened.ReadContainer(&kept)) << cut;
        EXPECT_EQ(kept.GetLong(99), 1);
        EXPECT_EQ(kept.GetCount(), 1);
    }
}

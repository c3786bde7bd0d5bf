/*
 * Checks the ring buffer at its edges: full, wrapped, empty and without storage. The tests use a
 * small buffer, so the expected indexes can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "devices/kreon/CCircBuf.h"

TEST(CCircBuf, KeepsOneByteFreeAndAFullWriteChangesNothing) {
    CCircBuf buffer(8);
    EXPECT_TRUE(buffer.Write("abcd", 4));
    EXPECT_TRUE(buffer.Write("efg", 3));
    EXPECT_EQ(buffer.GetUsed(), 7);
    EXPECT_EQ(buffer.GetFree(), 1);
    EXPECT_FALSE(buffer.WriteByte('h'));
    EXPECT_EQ(buffer.GetUsed(), 7);
    EXPECT_EQ(buffer.GetWritePos(), 7);
    char out[8] = {};
    ASSERT_TRUE(buffer.ReadString(out, 7));
    EXPECT_STREQ(out, "abcdefg");
    // Some too many for the room left: none goes in.
    EXPECT_TRUE(buffer.Write("123456", 6));
    // Both indexes stood at 7, and six more bytes took write_ to 13 % 8 = 5. Two bytes are free,
    // but a write of two needs three.
    EXPECT_FALSE(buffer.Write("78", 2));
    EXPECT_EQ(buffer.GetUsed(), 6);
}

TEST(CCircBuf, ReadsAcrossTheEndInOrderAndRefusesMoreThanStored) {
    CCircBuf buffer(8);
    char out[8] = {};
    // Five filler bytes, written and read again, move both indexes to 5, so that the next write
    // has to wrap.
    ASSERT_TRUE(buffer.Write("xxxxx", 5));
    ASSERT_TRUE(buffer.Read(out, 5));
    ASSERT_TRUE(buffer.WriteString("hello"));  // wraps: 3 bytes at the end, 2 at the start
    EXPECT_EQ(buffer.GetWritePos(), 2);
    EXPECT_EQ(buffer.GetUsed(), 5);

    EXPECT_FALSE(buffer.Read(out, 6));
    EXPECT_EQ(buffer.GetReadPos(), 5);
    ASSERT_TRUE(buffer.Peek(out, 5));
    EXPECT_EQ(std::memcmp(out, "hello", 5), 0);
    EXPECT_EQ(buffer.GetReadPos(), 5);
    ASSERT_TRUE(buffer.Read(out, 5));
    EXPECT_EQ(std::memcmp(out, "hello", 5), 0);
    EXPECT_EQ(buffer.GetUsed(), 0);
    // 0 stands for an empty buffer here, but a stored zero byte reads the same; GetUsed tells them
    // apart.
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_TRUE(buffer.Read(out, 0));
    EXPECT_FALSE(buffer.Read(out, -1));
    EXPECT_FALSE(buffer.Write("a", -1));
}

TEST(CCircBuf, WithoutStorageEverythingFails) {
    CCircBuf buffer;
    char out[2];
    EXPECT_FALSE(buffer.Write("a", 1));
    // The storage is checked before the length, so even an empty write fails.
    EXPECT_FALSE(buffer.Write("", 0));
    EXPECT_FALSE(buffer.Read(out, 0));
    EXPECT_EQ(buffer.GetUsed(), 0);
    EXPECT_EQ(buffer.GetFree(), 0);
    ASSERT_TRUE(buffer.Allocate(4));
    EXPECT_FALSE(buffer.Allocate(4));  // storage exists
    ASSERT_TRUE(buffer.Write("abc", 3));
    buffer.Deallocate();
    EXPECT_FALSE(buffer.Read(out, 1));
    EXPECT_FALSE(CCircBuf().Allocate(1));
}

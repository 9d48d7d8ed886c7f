#include <gtest/gtest.h>

#include "engine/vant/gui/GuiSceneState.h"
#include "engine/vant/gui/GuiSceneStateHost.h"
#include "vuz/vant/base/Allocator.h"

namespace GuiSceneStateHostTest {

TEST(GuiStateHostMultithreaded, SlotsAreIndependentAndReadersShare) {
    Vant::GuiStateHostMultithreaded host(Vant::GetAllocatorCore());
    Vant::GuiSceneState* written = host.LockForWrite(1);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetSlotIndex(), 1u);
    // Another slot may be read while slot 1 is written: the render thread draws the previous frame.
    Vant::GuiSceneState* first = host.LockForRead(0);
    Vant::GuiSceneState* second = host.LockForRead(0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(host.GetReaderCount(0), 2);
    EXPECT_EQ(host.UnlockWrite(written), 1u);
    EXPECT_EQ(host.UnlockRead(first), 0u);
    EXPECT_EQ(host.UnlockRead(second), 0u);
    EXPECT_EQ(host.GetWriterCount(1), 0);
    EXPECT_EQ(host.GetReaderCount(0), 0);
    // After the unlock the slot is free for the next writer, and the state is the same object.
    EXPECT_EQ(host.LockForWrite(1), written);
    host.UnlockWrite(written);
    EXPECT_EQ(host.UnlockWrite(nullptr), 0u) << "a null unlock changes no counter";
    EXPECT_EQ(host.GetWriterCount(1), 0);
}

void LockWriteTwice() {
    Vant::GuiStateHostMultithreaded host(Vant::GetAllocatorCore());
    host.LockForWrite(2);
    host.LockForWrite(2);
}

void WriteWhileRead() {
    Vant::GuiStateHostMultithreaded host(Vant::GetAllocatorCore());
    host.LockForRead(0);
    host.LockForWrite(0);
}

void ReadWhileWritten() {
    Vant::GuiStateHostMultithreaded host(Vant::GetAllocatorCore());
    host.LockForWrite(0);
    host.LockForRead(0);
}

void SlotPastTheEnd() {
    Vant::GuiStateHostMultithreaded host(Vant::GetAllocatorCore());
    host.LockForWrite(3);
}

TEST(GuiStateHostMultithreadedDeathTest, ConflictingLocksEndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(LockWriteTwice(), "\\[Error\\] ERROR: Already locked for write");
    EXPECT_DEATH(WriteWhileRead(), "\\[Error\\] ERROR: Locked for read");
    EXPECT_DEATH(ReadWhileWritten(), "\\[Error\\] ERROR: Locked for write");
    EXPECT_DEATH(SlotPastTheEnd(), "\\[Error\\] ERROR: No such GUI state slot");
}

TEST(GuiStateHostSinglethread, OneStateForEverySlot) {
    Vant::GuiStateHostSinglethread host(Vant::GetAllocatorCore());
    Vant::GuiSceneState* state = host.LockForWrite(2);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetSlotIndex(), 0u);
    EXPECT_EQ(host.LockForWrite(0), state) << "no conflict: it is used on one thread only";
    EXPECT_EQ(host.LockForRead(7), state);
    EXPECT_EQ(host.UnlockRead(state), 0u);
}

} // namespace GuiSceneStateHostTest

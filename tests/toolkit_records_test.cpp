/*
 * Tests for the global window list and for the numbered field access built on it. Windows and
 * controls are counted from 1, and 0 means not found. The fixture registers three plain windows,
 * each with two control records. It writes each window's index into its host's field 2 and into
 * its controls' window-index fields, and removing a window must renumber those copies. Further
 * tests cover ControlList's id search and its lowest free id, pointer-sized raw reads and writes,
 * zeroed virtual blocks, and calls made through a stored address.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/records.h"
#include "ui/ui_control.h"
#include "ui/ui_window.h"

using namespace ui;

namespace {

// A concrete UiControl that ignores every message; it only gives the records a live object to
// point at.
class PlainControl : public UiControl {
public:
    FieldValue OnMessage(HWND, UINT, WPARAM, LPARAM, int, int, int) override { return 0; }
};

// Uses the system STATIC class, so no window class has to be registered before the fixture runs.
HWND MakeNativeWindow() {
    return CreateWindowExA(0, "STATIC", "records", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

// Three registered windows with two controls each.
class WindowListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is cleared first, so the three windows get indices 1 to 3 whatever earlier
        // tests registered.
        ClearWindowList();
        for (int w = 0; w < 3; ++w) {
            hwnds[w] = MakeNativeWindow();
            auto record = std::make_unique<WindowRecord>();
            record->window = hwnds[w];
            record->host = &hosts[w];
            for (int c = 0; c < 2; ++c) {
                ControlRecord control;
                control.host = hwnds[w];
                control.id = c + 1;
                control.object = control.owner = &controls[w][c];
                control.styleFlags = 1;
                record->controls.Append(control);
            }
            // The index returned by the append is copied into the host and into both controls; the
            // removal test checks that these copies follow a renumbering.
            const int index = AppendWindowRecord(std::move(record));
            hosts[w].SetField(2, index);
            for (int c = 0; c < 2; ++c) {
                controls[w][c].SetField(kCfWindowIndex, index);
                controls[w][c].SetField(kCfId, c + 1);
            }
        }
    }
    void TearDown() override {
        ClearWindowList();
        for (HWND h : hwnds) DestroyWindow(h);
    }

    HWND hwnds[3]{};
    UiWindow hosts[3];
    PlainControl controls[3][2];
};

}  // namespace

TEST_F(WindowListFixture, IndicesAndLookups) {
    EXPECT_EQ(WindowIndexOf(hwnds[0]), 1);
    EXPECT_EQ(WindowIndexOf(hwnds[2]), 3);
    HWND stranger = MakeNativeWindow();
    EXPECT_EQ(WindowIndexOf(stranger), 0);
    DestroyWindow(stranger);
    EXPECT_TRUE(IsValidIndex(3));
    // With two arguments the control index is checked too: window 3 has controls 1 and 2, not 3.
    EXPECT_TRUE(IsValidIndex(3, 2));
    EXPECT_FALSE(IsValidIndex(3, 3));
    EXPECT_FALSE(IsValidIndex(0));
    EXPECT_FALSE(IsValidIndex(4));
    EXPECT_EQ(ControlIndexOf(2, 2), 2);
    EXPECT_EQ(ControlIndexOf(2, 0), 0);   // no record carries id 0
    EXPECT_EQ(ControlIndexOf(9, 1), 0);
}

TEST_F(WindowListFixture, FieldAccessByNumber) {
    EXPECT_TRUE(SetWindowField(2, 7, 0x00336699));
    EXPECT_EQ(hosts[1].Field(7), 0x00336699);
    EXPECT_EQ(WindowField(2, 7), 0x00336699);
    // Window index 0 names no window, so the read yields 0.
    EXPECT_EQ(WindowField(0, 7), 0);
    EXPECT_FALSE(SetWindowField(4, 7, 1));

    EXPECT_TRUE(SetControlField(1, 2, kCfDisabled, 1));
    EXPECT_EQ(ControlField(1, 2, kCfDisabled), 1);
    EXPECT_EQ(ControlField(1, 1, kCfDisabled), 0);
    // A missing control reads as 0, and a write to it returns false.
    EXPECT_EQ(ControlField(1, 3, kCfId), 0);
    EXPECT_FALSE(SetControlField(1, 3, kCfDisabled, 1));

    // Text and rectangle fields copy in and read back through their address.
    SetControlField(3, 1, kCfTag, reinterpret_cast<FieldValue>("5"));
    EXPECT_STREQ(reinterpret_cast<const char*>(ControlField(3, 1, kCfTag)), "5");
    RectF bounds{1.5f, 2, 30, 40};
    SetControlField(3, 1, kCfBounds, reinterpret_cast<FieldValue>(&bounds));
    bounds.x = 99;
    EXPECT_EQ(*reinterpret_cast<const RectF*>(ControlField(3, 1, kCfBounds)), (RectF{1.5f, 2, 30, 40}));
}

TEST_F(WindowListFixture, RemovingAWindowRenumbersTheOnesBehind) {
    // Removing window 2 moves window 3 to index 2. Its host's field 2 and its controls'
    // window-index fields are rewritten to 2, while window 1 keeps 1; index 3 is then out of
    // range.
    auto removed = RemoveWindowRecord(2);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->window, hwnds[1]);
    EXPECT_EQ(WindowList().Count(), 2);
    EXPECT_EQ(WindowIndexOf(hwnds[1]), 0);
    EXPECT_EQ(WindowIndexOf(hwnds[2]), 2);
    EXPECT_EQ(hosts[2].Field(2), 2);
    EXPECT_EQ(hosts[0].Field(2), 1);
    EXPECT_EQ(controls[2][0].Field(kCfWindowIndex), 2);
    EXPECT_EQ(controls[2][1].Field(kCfWindowIndex), 2);
    EXPECT_EQ(controls[0][0].Field(kCfWindowIndex), 1);
    EXPECT_EQ(WindowField(2, 2), 2);
    EXPECT_EQ(RemoveWindowRecord(3), nullptr);
}

TEST_F(WindowListFixture, RemovingAControlShiftsTheIndicesAbove) {
    WindowRecord* record = WindowRecordAt(1);
    ASSERT_NE(record, nullptr);
    // Removing position 1 drops the control with id 1, so id 2 moves down to position 1.
    record->controls.Remove(1);
    EXPECT_EQ(ControlIndexOf(1, 2), 1);
    EXPECT_EQ(ControlIndexOf(1, 1), 0);
    EXPECT_EQ(ControlField(1, 1, kCfId), 2);
}

// IndexOf returns a 1-based position and 0 when the id is absent. FirstFreeId is the lowest id
// from 1 up that no record holds, wherever the records sit in the list.
TEST(ControlListTest, FindsIdsAndTheLowestFreeIdThroughInsertsAndRemovals) {
    struct Record {
        int id;
    };
    ControlList<Record> list;
    EXPECT_EQ(list.FirstFreeId(), 1);
    for (int id = 1; id <= 4; ++id) list.Append({id});
    EXPECT_EQ(list.IndexOf(3), 3);
    EXPECT_EQ(list.FirstFreeId(), 5);
    EXPECT_EQ(list.Take(2).id, 2);  // 1 3 4
    EXPECT_EQ(list.IndexOf(2), 0);
    EXPECT_EQ(list.IndexOf(3), 2);
    EXPECT_EQ(list.IndexOf(4), 3);
    EXPECT_EQ(list.FirstFreeId(), 2);
    list.Insert(1, {2});  // 2 1 3 4
    EXPECT_EQ(list.IndexOf(2), 1);
    EXPECT_EQ(list.IndexOf(1), 2);
    EXPECT_EQ(list.IndexOf(4), 4);
    EXPECT_EQ(list.FirstFreeId(), 5);
    // Appending 9 leaves 5 to 8 free, so the lowest free id stays 5 until 5 itself is appended.
    list.Append({9});  // 5 to 8 stay free below it
    EXPECT_EQ(list.IndexOf(9), 5);
    EXPECT_EQ(list.FirstFreeId(), 5);
    list.Append({5});
    EXPECT_EQ(list.FirstFreeId(), 6);
    list.Remove(list.IndexOf(9));  // 2 1 3 4 5
    EXPECT_EQ(list.IndexOf(9), 0);
    EXPECT_EQ(list.IndexOf(5), 5);
    EXPECT_EQ(list.FirstFreeId(), 6);
    list.Remove(1);  // 1 3 4 5
    EXPECT_EQ(list.FirstFreeId(), 2);
    EXPECT_EQ(list.IndexOf(5), 4);
    EXPECT_EQ(list.IndexOf(12), 0);
    // Id 0 is never handed out by FirstFreeId, yet IndexOf still finds a record carrying it.
    list.Append({0});  // an id that is never handed out is still found
    EXPECT_EQ(list.IndexOf(0), 5);
    list.Clear();
    EXPECT_EQ(list.IndexOf(1), 0);
    EXPECT_EQ(list.FirstFreeId(), 1);
}

TEST(RawFields, ReadAndWritePointerSizedValues) {
    FieldValue slots[2] = {0, 0};
    const FieldValue big = static_cast<FieldValue>(0x123456789ABCDEF0ll);
    // The whole 64-bit value round-trips through the slot, and the slot next to it is left
    // untouched.
    WriteInt(&slots[1], big);
    EXPECT_EQ(ReadInt(&slots[1]), big);
    EXPECT_EQ(slots[0], 0);
}

TEST(RawMemory, VirtualBlocksAreZeroedAndWritable) {
    // The 340 bytes must read as zero and the last one must be writable. Freeing null must be
    // accepted, and a request for 0 bytes returns null.
    auto* block = static_cast<unsigned char*>(VirtualBlockAlloc(340));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 340; ++i) ASSERT_EQ(block[i], 0);
    block[339] = 7;
    VirtualBlockFree(block);
    VirtualBlockFree(nullptr);
    EXPECT_EQ(VirtualBlockAlloc(0), nullptr);
}

namespace {
int g_seen[3];
void TwoArgs(int a, int b) { g_seen[0] = a; g_seen[1] = b; }
FieldValue KeyHandler(HWND, int focusedId, FieldValue code, LPARAM) { return focusedId * 100 + code; }
}  // namespace

TEST(CallAddress, ZeroCallsNothingAndTypedCallsPassTheirArguments) {
    // Address 0 calls nothing and returns 0. KeyHandler computes 4 * 100 + 13 = 413, and a void
    // function also yields 0 while still receiving its two arguments.
    EXPECT_EQ(CallAddress<KeyCallback>(0, HWND{}, 1, FieldValue{2}, LPARAM{3}), 0);
    EXPECT_EQ(CallAddress<KeyCallback>(AddressOf(&KeyHandler), HWND{}, 4, FieldValue{13}, LPARAM{0}), 413);
    using TwoInts = void (*)(int, int);
    EXPECT_EQ(CallAddress<TwoInts>(AddressOf(&TwoArgs), 5, 6), 0);
    EXPECT_EQ(g_seen[0], 5);
    EXPECT_EQ(g_seen[1], 6);
}

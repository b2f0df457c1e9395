// The skin folder shipped beside the program: every file there decodes as
// what the program takes it for.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/skin_files.h"
#include "app/skins.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "tests/support/wine_files.h"
#include "ui/toolkit_start.h"
#include "ui/ui_image.h"

using namespace skelvane;

namespace {

int Brightness(ui::ArgbColor c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); }

// Makes a scratch folder the current directory while it lives, as the
// program's own folder is when it reads its skins.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) {
        GetCurrentDirectoryA(MAX_PATH, old_);
        changed_ = SetCurrentDirectoryA(path.c_str()) != 0;
    }
    ~CurrentFolder() { SetCurrentDirectoryA(old_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    bool Changed() const { return changed_; }

private:
    char old_[MAX_PATH] = {};
    bool changed_ = false;
};

}  // namespace

class SkinFolder : public testing_support::ToolkitSuite {};

TEST_F(SkinFolder, ThreeBackgroundsOfTheWindowSize) {
    ui::ArgbColor centres[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ByteSet bytes = ReadSkinFile((std::to_string(i) + ".jpg").c_str());
        ASSERT_GT(bytes.size(), 1000u);
        ui::UiImage image;
        ASSERT_NE(image.LoadFromBytes(bytes), nullptr);
        EXPECT_EQ(image.Width(), 698);
        EXPECT_EQ(image.Height(), 420);
        EXPECT_EQ(image.FrameCount(), 1);
        centres[i] = image.Pixel(349, 210);
    }
    // Default is light, black is dark, and no two look alike.
    EXPECT_GT(Brightness(centres[0]), 450);
    EXPECT_LT(Brightness(centres[1]), 200);
    EXPECT_NE(centres[0], centres[2]);
    EXPECT_NE(centres[1], centres[2]);
}

// A player's own camera photo as the colourful skin: 6000 x 4000, in a file of
// 20 MB as cameras write them (the rest stands for their previews and notes).
TEST_F(SkinFolder, PlayersCameraPhotoIsReadAndShownAsASkin) {
    ByteSet photo = testing_support::EncodeBlank(L"image/jpeg", 6000, 4000);
    ASSERT_FALSE(photo.empty());
    photo.resize(20u << 20, 0);
    testing_support::ScratchFolder folder("camera_skin");
    ASSERT_TRUE(CreateDirectoryA(folder.File(kSkinFolder).c_str(), nullptr));
    const std::string name = SkinPictureName(Skin::kColorful);
    ASSERT_TRUE(folder.Write(std::string(kSkinFolder) + "\\" + name, std::string(photo.begin(), photo.end())));

    ByteSet bytes;
    {
        const CurrentFolder inside(folder.Path());
        ASSERT_TRUE(inside.Changed());
        bytes = ReadSkinFile(name.c_str());
    }
    ASSERT_EQ(bytes.size(), photo.size());
    ui::UiImage image;
    ASSERT_NE(image.LoadFromBytes(bytes), nullptr);
    EXPECT_EQ(image.Width(), 6000);
    EXPECT_EQ(image.Height(), 4000);
}

TEST_F(SkinFolder, FloatingPictureHasTransparentCorners) {
    ui::UiImage image;
    ASSERT_NE(image.LoadFromFile(SkinFilePath("Velmora.png")), nullptr);
    EXPECT_EQ(image.Width(), 98);
    EXPECT_EQ(image.Height(), 49);
    EXPECT_EQ(image.Pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(image.Pixel(97, 48) >> 24, 0u);
    EXPECT_EQ(image.Pixel(20, 24) >> 24, 255u);
}

TEST_F(SkinFolder, CursorLoadsWithItsHotSpotAtTheTip) {
    HCURSOR cursor = LoadCursorFromFileA(SkinFilePath(kSkinCursorFile).c_str());
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 1u);
    EXPECT_EQ(info.yHotspot, 1u);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    DestroyCursor(cursor);
}

TEST_F(SkinFolder, MissingFileReadsEmpty) {
    EXPECT_TRUE(ReadSkinFile("no such picture.jpg").empty());
    SkinCursor cursor;
    const char* cwdName = "skv_no_skins";
    char old[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, old);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string empty = std::string(temp) + cwdName;
    CreateDirectoryA(empty.c_str(), nullptr);
    SetCurrentDirectoryA(empty.c_str());
    EXPECT_FALSE(cursor.Load());
    // Without a skin cursor the window keeps its normal one.
    EXPECT_EQ(cursor.OnSetCursor(MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), -1);
    SetCurrentDirectoryA(old);
    RemoveDirectoryA(empty.c_str());
    ASSERT_TRUE(cursor.Load());
    EXPECT_EQ(cursor.OnSetCursor(MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(GetCursor(), cursor.Handle());
    EXPECT_EQ(cursor.OnSetCursor(MAKELPARAM(HTCAPTION, WM_MOUSEMOVE)), -1);
}

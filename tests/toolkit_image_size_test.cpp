// Pictures judged by what they cost to decode: large but sound photos show,
// from bytes and from files; pictures whose frames add up to too many pixels
// and files bigger than any acceptable picture never reach the decoder.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/process_handles.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "tests/support/wine_files.h"
#include "ui/byte_stream.h"
#include "ui/gdiplus_flat.h"
#include "ui/picture_header.h"
#include "ui/ui_image.h"

using namespace ui;
using testing_support::GifFrame;
using testing_support::kGifPalette;

namespace {

class PictureCost : public testing_support::ToolkitSuite {};

std::string AsText(const ByteSet& bytes) { return std::string(bytes.begin(), bytes.end()); }

void PutLe16(ByteSet& bytes, std::size_t at, unsigned value) {
    bytes.at(at) = static_cast<unsigned char>(value);
    bytes.at(at + 1) = static_cast<unsigned char>(value >> 8);
}

// Offsets in the GIFs of MakeGif: the logical screen's sides, and the first
// image descriptor behind the global table, the looping extension and the
// frame's graphic control.
constexpr std::size_t kScreenWidth = 6, kScreenHeight = 8;
constexpr std::size_t kFirstDescriptor = 13 + 12 + 19 + 8;

// A file of `size` bytes that starts with `head`; the rest is a hole the
// file system does not store.
bool WriteLargeFile(const std::string& path, const ByteSet& head, std::uint64_t size) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool done = WriteFile(file, head.data(), static_cast<DWORD>(head.size()), &written, nullptr) &&
                      written == head.size() && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) &&
                      SetEndOfFile(file);
    CloseHandle(file);
    return done;
}

}  // namespace

TEST_F(PictureCost, LargeSoundPicturesShowAtTheirSizeFromBytesAndFiles) {
    struct Case {
        const char* name;
        const wchar_t* type;
        int width;
        int height;
    };
    const Case cases[] = {
        {"6000 x 4000 camera photo.jpg", L"image/jpeg", 6000, 4000},
        {"1080 x 5000 long picture.png", L"image/png", 1080, 5000},
    };
    testing_support::ScratchFolder folder("large_pictures");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteSet bytes = testing_support::EncodeBlank(c.type, c.width, c.height);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(IsSafeToDecode(bytes.data(), bytes.size()));
        {
            UiImage image;
            ASSERT_NE(image.LoadFromBytes(bytes), nullptr);
            EXPECT_EQ(image.Width(), c.width);
            EXPECT_EQ(image.Height(), c.height);
            EXPECT_EQ(image.Pixel(c.width - 1, c.height - 1), 0xFF000000u);
        }
        ASSERT_TRUE(folder.Write(c.name, AsText(bytes)));
        UiImage image;
        ASSERT_NE(image.LoadFromFile(folder.File(c.name)), nullptr);
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        EXPECT_EQ(image.Pixel(c.width - 1, c.height - 1), 0xFF000000u);
    }
}

TEST_F(PictureCost, GifFramesPastOrWithoutAScreenDecode) {
    // One frame of 24 x 16: red above, green below.
    std::vector<unsigned char> indices(24 * 16, 1);
    std::fill(indices.begin() + 24 * 8, indices.end(), 2);
    const ByteSet gif = testing_support::MakeGif(24, 16, {GifFrame{0, indices}});
    ASSERT_EQ(gif.at(kFirstDescriptor), 0x2C);
    ByteSet pastScreen = gif;  // the frame reaches 4 pixels right and 3 below its 20 x 13 screen
    PutLe16(pastScreen, kScreenWidth, 20);
    PutLe16(pastScreen, kScreenHeight, 13);
    ByteSet noScreen = gif;
    PutLe16(noScreen, kScreenWidth, 0);
    PutLe16(noScreen, kScreenHeight, 0);
    ByteSet movedFrame = gif;  // the frame starts 2 pixels right of the screen's left edge
    PutLe16(movedFrame, kFirstDescriptor + 1, 2);

    struct Case {
        const char* name;
        const ByteSet& bytes;
    };
    const Case cases[] = {
        {"frame past its screen", pastScreen},
        {"screen of 0 x 0", noScreen},
        {"frame moved 2 pixels past its screen's right edge", movedFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IsSafeToDecode(c.bytes.data(), c.bytes.size()));
        UiImage image;
        ASSERT_NE(image.LoadFromBytes(c.bytes), nullptr);
        EXPECT_GT(image.Width(), 0);
        EXPECT_GT(image.Height(), 0);
        EXPECT_EQ(image.FrameCount(), 1);
        EXPECT_EQ(image.Pixel(image.Width() - 1, 0), kGifPalette[1]) << "the frame's red top half";
        EXPECT_EQ(image.Pixel(0, image.Height() - 1), kGifPalette[2]) << "and its green bottom half";
    }
}

TEST_F(PictureCost, GifWhoseFramesAddUpTooFarIsNotDecoded) {
    // 40 frames of 4096 x 4096: 671 megapixels, of which the decoder kept 707 MB.
    const ByteSet gif = testing_support::MakeGifHeaders(4096, 4096, 40, 4096, 4096);
    EXPECT_LT(gif.size(), 1000u);
    // Stops here under a wrong check rather than hand the bytes to the decoder.
    ASSERT_FALSE(IsSafeToDecode(gif.data(), gif.size()));
    const long long held = ByteStream::HeldBytes();
    UiImage image;
    EXPECT_EQ(image.LoadFromBytes(gif), nullptr);
    EXPECT_EQ(image.EncodedStream(), nullptr);
    testing_support::ScratchFolder folder("costly_gif");
    ASSERT_TRUE(folder.Write("frames.gif", AsText(gif)));
    EXPECT_EQ(image.LoadFromFile(folder.File("frames.gif")), nullptr);
    EXPECT_EQ(ByteStream::HeldBytes(), held);
}

TEST_F(PictureCost, FileBiggerThanAnyAcceptablePictureIsNotRead) {
    // A sound PNG with bytes behind its end: decoders stop at the end, so only
    // the file's size tells these apart.
    const ByteSet png = testing_support::MakePng(3, 2, std::vector<std::uint32_t>(6, 0xFF112233u));
    ASSERT_FALSE(png.empty());
    testing_support::ScratchFolder folder("large_file");
    struct Case {
        const char* name;
        std::uint64_t size;
        bool loads;
    };
    const Case cases[] = {
        {"padded.png", png.size() + 4096, true},
        {"padded to 20 MB, as a camera photo's file.png", std::uint64_t{20} << 20, true},
        {"over the cap.png", kMaxPictureFileBytes + 1, false},
        {"far over the cap.png", std::uint64_t{5} << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteLargeFile(folder.File(c.name), png, c.size));
        const long long held = ByteStream::HeldBytes();
        UiImage image;
        EXPECT_EQ(image.LoadFromFile(folder.File(c.name)) != nullptr, c.loads);
        EXPECT_EQ(image.Width(), c.loads ? 3 : 0);
        if (!c.loads) {
            EXPECT_EQ(ByteStream::HeldBytes(), held) << "nothing read is held";
        }
    }
}

TEST_F(PictureCost, AFileTheCheckRefusesNeverReachesTheDecoder) {
    // A TIFF: GDI+ decodes it at once, but the check before decoding takes none.
    const ByteSet tiff = testing_support::EncodeImage(L"image/tiff", 3, 2, std::vector<std::uint32_t>(6, 0xFF112233u));
    ASSERT_FALSE(tiff.empty());
    ASSERT_FALSE(IsSafeToDecode(tiff.data(), tiff.size()));
    {
        // What the decoder makes of these bytes when they reach it: a picture.
        ByteStream* stream = ByteStream::Create(tiff.data(), tiff.size());
        GpImage* decoded = nullptr;
        ASSERT_EQ(gp::GdipLoadImageFromStream(stream, &decoded), kGpOk);
        UINT width = 0;
        gp::GdipGetImageWidth(decoded, &width);
        EXPECT_EQ(width, 3u);
        gp::GdipDisposeImage(decoded);
        stream->Close();
        stream->Release();
    }
    testing_support::ScratchFolder folder("refused_file");
    ASSERT_TRUE(folder.Write("picture.tif", AsText(tiff)));
    const long live = ByteStream::LiveCount();
    const long long held = ByteStream::HeldBytes();
    UiImage image;
    EXPECT_EQ(image.LoadFromFile(folder.File("picture.tif")), nullptr);
    EXPECT_EQ(image.Width(), 0);
    // No stream was handed to the decoder, nor kept for a picture.
    EXPECT_EQ(image.EncodedStream(), nullptr);
    EXPECT_EQ(ByteStream::LiveCount(), live);
    EXPECT_EQ(ByteStream::HeldBytes(), held);
}

TEST_F(PictureCost, DamagedBitmapFilesLeaveNoHandleBehind) {
    const std::vector<std::uint32_t> pixels(24 * 16, 0xFF336699u);
    const ByteSet bmp = testing_support::EncodeImage(L"image/bmp", 24, 16, pixels);
    ASSERT_GT(bmp.size(), 100u);
    ByteSet cut(bmp.begin(), bmp.begin() + 100);  // header whole, pixel rows cut short
    ByteSet badDepth = bmp;                        // 7 bits a pixel
    badDepth.at(28) = 7;
    testing_support::ScratchFolder folder("damaged_bmp");
    ASSERT_TRUE(folder.Write("cut.bmp", AsText(cut)));
    ASSERT_TRUE(folder.Write("depth.bmp", AsText(badDepth)));
    ASSERT_TRUE(folder.Write("sound.bmp", AsText(bmp)));
    ASSERT_TRUE(IsSafeToDecode(cut.data(), cut.size())) << "the header passes; the decoder fails";

    UiImage image;
    for (const char* name : {"cut.bmp", "depth.bmp", "sound.bmp"}) image.LoadFromFile(folder.File(name));
    image.Destroy();
    const std::size_t before = testing_support::OpenHandleCount();
    ASSERT_GT(before, 0u) << "the handle list reads";
    constexpr int kLoads = 60;
    for (int i = 0; i < kLoads; ++i) {
        image.LoadFromFile(folder.File("cut.bmp"));
        image.LoadFromFile(folder.File("depth.bmp"));
        ASSERT_NE(image.LoadFromFile(folder.File("sound.bmp")), nullptr);
        image.Destroy();
    }
    EXPECT_LE(testing_support::OpenHandleCount(), before + 2) << "after " << kLoads << " loads of each file";
}

/*
 * Tests for UiImage and the small byte, colour and GUID routines it relies on. Each image test
 * builds its sample pictures at run time (PNG, GIF, DIB sections, icons) and checks sizes, pixels
 * and frames through UiImage. Ownership is checked by counting: ByteStream::LiveCount for the
 * encoded-bytes stream an image keeps, resident memory for large bitmaps, and live GDI objects for
 * icon conversion. Counts are always taken as a before/after difference around one operation, so
 * other live objects do not affect the result. DrawnPixel checks what a draw really produces,
 * where Pixel only reads the stored value.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/gdi_objects.h"
#include "tests/support/process_memory.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "tests/support/wine_files.h"
#include "ui/byte_stream.h"
#include "ui/toolkit_start.h"
#include "ui/ui_image.h"

using namespace ui;
using testing_support::GifFrame;
using testing_support::kGifPalette;

namespace {

// 2x2: opaque red, opaque green / opaque blue, half-transparent white.
const std::vector<std::uint32_t> kSquare = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};

// Fixture shared by the UiImage tests; its helpers encode small sample images in memory so no
// image files are needed.
class ImageTest : public testing_support::ToolkitSuite {
protected:
    // kSquare is row-major, so entry i is the pixel at (i % 2, i / 2);
    // PngFromBytesReadsSizeAndPixels walks it that way.
    static ByteSet SquarePng() { return testing_support::MakePng(2, 2, kSquare); }

    // Three frames of one colour each: red, green, blue.
    static ByteSet ThreeFrameGif() {
        // The first field of each GifFrame is its delay (10, 20, 30, as FrameDelays must report)
        // and the second holds palette indices 1 to 3, so frame n is filled with kGifPalette[n +
        // 1].
        return testing_support::MakeGif(2, 2, {GifFrame{10, {1, 1, 1, 1}}, GifFrame{20, {2, 2, 2, 2}},
                                               GifFrame{30, {3, 3, 3, 3}}});
    }
};

// The pixel at (x, y) after drawing `image` at its natural size onto a clear ARGB surface.
ArgbColor DrawnPixel(GpImage* image, int x, int y) {
    // The surface is made the image's own size so the draw is 1:1; if the surface cannot be
    // created the result is 0, the same as a fully clear pixel.
    UINT width = 0, height = 0;
    gp::GdipGetImageWidth(image, &width);
    gp::GdipGetImageHeight(image, &height);
    GpBitmap* surface = nullptr;
    if (gp::GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, PixelFormat32bppARGB,
                                      nullptr, &surface) != kGpOk)
        return 0;
    GpGraphics* graphics = nullptr;
    Gdiplus::ARGB color = 0;
    if (gp::GdipGetImageGraphicsContext(surface, &graphics) == kGpOk) {
        // Nearest-neighbour with half-pixel offset maps each source pixel onto exactly one target
        // pixel at 1:1, so edge pixels are not blended with their neighbours.
        gp::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeNearestNeighbor);
        gp::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
        gp::GdipDrawImageRectI(graphics, image, 0, 0, static_cast<INT>(width), static_cast<INT>(height));
        gp::GdipDeleteGraphics(graphics);
        // Read only after the graphics context is deleted; if no context could be made, color
        // stays 0.
        gp::GdipBitmapGetPixel(surface, x, y, &color);
    }
    gp::GdipDisposeImage(surface);
    return color;
}

Gdiplus::PixelFormat FormatOf(const UiImage& image) {
    // Starts at 0 so an empty UiImage, whose query fails, reports format 0.
    Gdiplus::PixelFormat format = 0;
    gp::GdipGetImagePixelFormat(image.Handle(), &format);
    return format;
}

// Streams over encoded bytes still alive: each image from bytes holds one.
long LiveStreams() { return ByteStream::LiveCount(); }

// Gives a solid-colour pixel array, e.g. Filled(3, 0xFF123456u) for a 3 x 1 image of one colour.
std::vector<std::uint32_t> Filled(int count, std::uint32_t argb) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(count), argb);
}

}  // namespace

// ---- Small memory and colour routines ------------------------------------------------

TEST(ImageHelpers, ByteSetLengthAndArrayData) {
    ByteSet empty;
    ByteSet three{1, 2, 3};
    EXPECT_EQ(ByteSetLength(empty), 0);
    EXPECT_EQ(ByteSetLength(three), 3);
    // An empty set gives nullptr rather than a pointer to no storage; a non-empty one gives the
    // address of its first element, for const containers too.
    EXPECT_EQ(ArrayData(empty), nullptr);
    EXPECT_EQ(ArrayData(three), &three[0]);
    const std::vector<int> constInts{4};
    EXPECT_EQ(ArrayData(constInts), &constInts[0]);
}

TEST(ImageHelpers, ReadWordTakesTheLow16BitsAtAnyAddress) {
    const unsigned char bytes[] = {0x34, 0x12, 0xFE, 0xFF, 0x00};
    // Bytes are read low first: {0x34, 0x12} gives 0x1234. Only the low 16 bits are compared
    // because the upper bits of the result are not part of the rule.
    EXPECT_EQ(ReadWord(bytes) & 0xFFFF, 0x1234);
    // At offset 1 the pair {0x12, 0xFE} gives 0xFE12, so the read must not require an even
    // address.
    EXPECT_EQ(ReadWord(bytes + 1) & 0xFFFF, 0xFE12);  // unaligned
    // {0xFE, 0xFF} gives 0xFFFE, which reads as -2 once taken as a signed 16-bit value.
    EXPECT_EQ(static_cast<std::int16_t>(ReadWord(bytes + 2)), -2);
}

TEST(ImageHelpers, BytesFromMemoryCopies) {
    unsigned char source[] = {9, 8, 7, 6};
    ByteSet copy = BytesFromMemory(source, 3);
    // The source is changed after the copy, so an equal result proves the bytes were copied, not
    // referenced.
    source[0] = 0;
    EXPECT_EQ(copy, (ByteSet{9, 8, 7}));
    // A zero length, a negative length and a null source all give an empty set.
    EXPECT_TRUE(BytesFromMemory(source, 0).empty());
    EXPECT_TRUE(BytesFromMemory(source, -5).empty());
    EXPECT_TRUE(BytesFromMemory(nullptr, 4).empty());
}

TEST(ImageHelpers, SplitArgbWritesOnlyTheOutputsGiven) {
    int a = -1, r = -1, g = -1, b = -1;
    // The value splits from the high byte down: 0x80102030 gives alpha 0x80, red 0x10, green 0x20,
    // blue 0x30.
    SplitArgb(0x80102030u, &a, &r, &g, &b);
    EXPECT_EQ(a, 0x80);
    EXPECT_EQ(r, 0x10);
    EXPECT_EQ(g, 0x20);
    EXPECT_EQ(b, 0x30);

    // The -1 sentinels show that outputs passed as null are skipped and left untouched.
    a = r = g = b = -1;
    SplitArgb(0xFFEEDDCCu, nullptr, &r, nullptr, &b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(r, 0xEE);
    EXPECT_EQ(g, -1);
    EXPECT_EQ(b, 0xCC);
}

TEST(ImageHelpers, GuidFromText) {
    const GUID time = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
    // Copying the GUID struct gives its in-memory layout, so GuidFromText must return exactly
    // these 16 bytes, not the digits in text order.
    ByteSet timeBytes(sizeof time);
    std::memcpy(timeBytes.data(), &time, sizeof time);
    const ByteSet zeros(16, 0);
    struct Case {
        const char* text;
        // A reference is enough because timeBytes and zeros outlive the cases array.
        const ByteSet& expected;
    };
    // Hex digits may be upper or lower case. Any text that does not parse (empty, not a GUID, too
    // short, no braces) gives 16 zero bytes, not an empty set.
    const Case cases[] = {
        {"{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}", timeBytes},
        {"{6aedbd6d-3fb5-418a-83a6-7f45229dc872}", timeBytes},
        {"", zeros},
        {"not a guid", zeros},
        {"{6AEDBD6D-3FB5-418A-83A6}", zeros},
        {"6AEDBD6D-3FB5-418A-83A6-7F45229DC872", zeros},
    };
    for (const Case& c : cases) EXPECT_EQ(GuidFromText(c.text), c.expected) << c.text;
}

// ---- Loading ---------------------------------------------------------------------------

TEST_F(ImageTest, PngFromBytesReadsSizeAndPixels) {
    const ByteSet png = SquarePng();
    ASSERT_FALSE(png.empty());
    UiImage image;
    // The returned handle must be the one Handle() then reports, and EncodedStream shows the image
    // keeps a stream over its encoded bytes.
    GpImage* handle = image.LoadFromBytes(png);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(image.Handle(), handle);
    EXPECT_NE(image.EncodedStream(), nullptr);
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(image.Pixel(i % 2, i / 2), kSquare[static_cast<std::size_t>(i)]) << i;
    // A pixel outside the image reads as 0 instead of failing.
    EXPECT_EQ(image.Pixel(2, 0), 0u) << "outside the image";
    EXPECT_EQ(image.FrameCount(), 1);
}

// Both load paths are checked: the whole set and a pointer with a length.
TEST_F(ImageTest, ImageOutlivesTheCallersBytes) {
    UiImage fromSet;
    UiImage fromPointer;
    {
        ByteSet png = SquarePng();
        ASSERT_NE(fromSet.LoadFromBytes(png), nullptr);
        auto raw = std::make_unique<unsigned char[]>(png.size());
        std::memcpy(raw.get(), png.data(), png.size());
        ASSERT_NE(fromPointer.LoadFromBytes(raw.get(), png.size()), nullptr);
        // Both source buffers are zeroed before the image is used, so correct pixels afterwards
        // prove the image decodes from its own copy of the bytes.
        std::memset(raw.get(), 0, png.size());
        std::fill(png.begin(), png.end(), 0);
    }
    for (UiImage* image : {&fromSet, &fromPointer}) {
        EXPECT_EQ(image->Width(), 2);
        EXPECT_EQ(DrawnPixel(image->Handle(), 0, 0), 0xFFFF0000u);
        EXPECT_EQ(DrawnPixel(image->Handle(), 0, 1), 0xFF0000FFu);
        EXPECT_EQ(image->Pixel(1, 0), 0xFF00FF00u);
    }
}

TEST_F(ImageTest, LoadingAgainReleasesTheFirstBlock) {
    UiImage image;
    ASSERT_NE(image.LoadFromBytes(SquarePng()), nullptr);
    const ByteStream* first = image.EncodedStream();
    ASSERT_NE(first, nullptr);
    const long live = LiveStreams();

    ASSERT_NE(image.LoadFromBytes(testing_support::MakePng(3, 1, Filled(3, 0xFF123456u))), nullptr);
    EXPECT_NE(image.EncodedStream(), nullptr);
    // Equal counts mean one stream was freed and one made: the first load's stream is released
    // before the second load keeps its own.
    EXPECT_EQ(LiveStreams(), live) << "the first stream is released, the second holds the new bytes";
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 1);
    EXPECT_EQ(image.Pixel(2, 0), 0xFF123456u);
}

TEST_F(ImageTest, BytesThatAreNoImageGiveNothing) {
    const std::string text = "plain text, no picture";
    const ByteSet png = SquarePng();
    struct Case {
        const char* name;
        ByteSet bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", ByteSet(text.begin(), text.end())},
        {"zeros", ByteSet(64, 0)},
        {"png signature only", ByteSet(png.begin(), png.begin() + 8)},
    };
    for (const Case& c : cases) {
        UiImage image;
        // A valid image is loaded first so each failing load has something to release; the count
        // must drop by exactly one and the object must end empty.
        ASSERT_NE(image.LoadFromBytes(SquarePng()), nullptr);  // something to release first
        const long before = LiveStreams();
        EXPECT_EQ(image.LoadFromBytes(c.bytes), nullptr) << c.name;
        EXPECT_EQ(image.Handle(), nullptr) << c.name;
        EXPECT_EQ(image.EncodedStream(), nullptr) << c.name;
        EXPECT_EQ(LiveStreams(), before - 1) << c.name;
        EXPECT_EQ(image.Width(), 0) << c.name;
    }
    UiImage image;
    // A null pointer fails even with a nonzero length and leaves no stream.
    EXPECT_EQ(image.LoadFromBytes(nullptr, 10), nullptr);
    EXPECT_EQ(image.EncodedStream(), nullptr);
}

TEST_F(ImageTest, LoadFromFile) {
    testing_support::ScratchFolder folder("image_file");
    const ByteSet png = SquarePng();
    const AnsiText name = "皮肤图片.png";  // GBK on disk, UTF-16 to GDI+
    ASSERT_TRUE(folder.Write(name, std::string(png.begin(), png.end())));

    UiImage image;
    ASSERT_NE(image.LoadFromBytes(png), nullptr);
    const long live = LiveStreams();
    // The file is read into memory and decoded like LoadFromBytes, so the earlier stream is
    // released and a new one is made. EncodedStream then holds exactly the file's bytes.
    GpImage* handle = image.LoadFromFile(folder.File(name));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(image.Handle(), handle);
    EXPECT_EQ(LiveStreams(), live) << "the earlier stream goes with the earlier image";
    // Decoded from the bytes read, like a picture from memory.
    ASSERT_NE(image.EncodedStream(), nullptr);
    EXPECT_EQ(image.EncodedStream()->Size(), png.size());
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Pixel(0, 1), 0xFF0000FFu);

    // A missing file fails and still clears the image that was held.
    EXPECT_EQ(image.LoadFromFile(folder.File("missing.png")), nullptr);
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(image.Width(), 0);
}

TEST_F(ImageTest, CreateBlank) {
    UiImage image;
    ASSERT_TRUE(image.CreateBlank(3, 2));
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    // With no format given the blank image is 32bpp ARGB and starts fully clear, so Pixel reads 0.
    EXPECT_EQ(FormatOf(image), PixelFormat32bppARGB);
    EXPECT_EQ(image.Pixel(2, 1), 0u);

    // Caller's pixels: 24-bit rows of 2 pixels padded to 8 bytes, stored B, G, R.
    unsigned char rows[16] = {0x30, 0x20, 0x10, 0x03, 0x02, 0x01, 0, 0,
                              0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0, 0};
    ASSERT_TRUE(image.CreateBlank(2, 2, 8, PixelFormat24bppRGB, rows));
    EXPECT_EQ(FormatOf(image), PixelFormat24bppRGB);
    // The first pixel's bytes 0x30, 0x20, 0x10 are blue, green, red, giving 0xFF102030; a 24-bit
    // format has no alpha, so it reads as opaque. The two padding bytes per row are skipped
    // because the stride is 8, not 6.
    EXPECT_EQ(image.Pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.Pixel(1, 0), 0xFF010203u);
    // Second row: bytes FF 00 00 are blue only (0xFF0000FF), and 00 FF 00 is green only.
    EXPECT_EQ(image.Pixel(0, 1), 0xFF0000FFu);
    EXPECT_EQ(image.Pixel(1, 1), 0xFF00FF00u);
    image.Destroy();

    // Zero width fails; Destroy ran first, so the null handle shows no image was made.
    EXPECT_FALSE(image.CreateBlank(0, 5));
    EXPECT_EQ(image.Handle(), nullptr);
}

TEST_F(ImageTest, FromBitmapCopiesAndLeavesTheBitmapToTheCaller) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 2;
    // A negative height gives a top-down DIB one row high, so pixels[0] is (0, 0).
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    const std::uint32_t pixels[2] = {0x00FF0000u, 0x000000FFu};
    std::memcpy(bits, pixels, sizeof pixels);

    {
        UiImage image;
        ASSERT_NE(image.FromBitmap(bitmap), nullptr);
        EXPECT_EQ(image.Width(), 2);
        EXPECT_EQ(image.Height(), 1);
        // In memory 0x00FF0000 is red with alpha byte 0. Only the colour bits are compared because
        // the alpha after conversion is not part of this rule.
        EXPECT_EQ(image.Pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
        EXPECT_EQ(image.Pixel(1, 0) & 0xFFFFFFu, 0x0000FFu);
    }
    BITMAP record{};
    // GetObject still works after the UiImage is gone, so FromBitmap neither takes nor deletes the
    // caller's HBITMAP; the test deletes it itself.
    EXPECT_EQ(GetObject(bitmap, sizeof record, &record), static_cast<int>(sizeof record)) << "bitmap still alive";
    DeleteObject(bitmap);

    UiImage image;
    EXPECT_EQ(image.FromBitmap(nullptr), nullptr);
}

// A leaked 16 MB bitmap per round shows plainly in the resident bytes.
using testing_support::ResidentBytes;

// The caller owns the returned bitmap; it is null if creation fails.
GpBitmap* FilledBitmap(int width, int height) {
    GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != kGpOk)
        return nullptr;
    GpGraphics* graphics = nullptr;
    if (gp::GdipGetImageGraphicsContext(bitmap, &graphics) == kGpOk) {
        gp::GdipGraphicsClear(graphics, 0xFF336699u);  // touch every page
        gp::GdipDeleteGraphics(graphics);
    }
    return bitmap;
}

TEST_F(ImageTest, SetHandleTakesOverAndReleasesTheImageItHeld) {
    UiImage image;
    GpBitmap* first = FilledBitmap(4, 1);
    ASSERT_NE(first, nullptr);
    image.SetHandle(first);
    EXPECT_EQ(image.Handle(), first);
    EXPECT_EQ(image.Width(), 4);
    // Handing back the image already held must not free it before keeping it, or Width would fail
    // here.
    image.SetHandle(first);  // the held image handed back stays alive
    EXPECT_EQ(image.Width(), 4);

    // Twenty rounds of 2048 x 2048 ARGB (16 MB each): a leak keeps 320 MB.
    image.SetHandle(FilledBitmap(2048, 2048));
    // The baseline is taken with one large bitmap already held, so a leak-free SetHandle adds
    // nothing per round. 100 MB leaves margin under the 320 MB a leak would keep.
    const std::size_t before = ResidentBytes();
    for (int i = 0; i < 20; ++i) image.SetHandle(FilledBitmap(2048, 2048));
    const std::size_t after = ResidentBytes();
    EXPECT_EQ(image.Width(), 2048);
    EXPECT_LT(after, before + 100u * 1024 * 1024) << "before " << before << ", after " << after;
    image.Destroy();
}

TEST_F(ImageTest, EmptyObjectAnswersZero) {
    UiImage image;
    // Destroy on an object that holds nothing, twice in a row, has no effect.
    image.Destroy();
    image.Destroy();
    std::vector<int> delays{5};
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(image.EncodedStream(), nullptr);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.Pixel(0, 0), 0u);
    EXPECT_EQ(image.FrameCount(), 0);
    // With no image FrameDelays fails and leaves the caller's array as it was, {5}.
    EXPECT_FALSE(image.FrameDelays(delays));
    EXPECT_EQ(delays, std::vector<int>{5});
    EXPECT_FALSE(image.SelectFrame(0));
    // Rotating with no image does nothing and creates no image.
    image.RotateFlip(4);
    EXPECT_EQ(image.Handle(), nullptr);
}

TEST_F(ImageTest, DestroyTwiceReleasesOnce) {
    UiImage image;
    ASSERT_NE(image.LoadFromBytes(SquarePng()), nullptr);
    const long live = LiveStreams();
    image.Destroy();
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(image.EncodedStream(), nullptr);
    // Destroy releases the encoded stream as well as the image, so the count drops by one.
    EXPECT_EQ(LiveStreams(), live - 1);
    image.Destroy();
    EXPECT_EQ(image.Handle(), nullptr);
    // The object is still usable afterwards.
    EXPECT_NE(image.LoadFromBytes(SquarePng()), nullptr);
}

// ---- Frames ----------------------------------------------------------------------------

TEST_F(ImageTest, GifFramesDelaysAndSelection) {
    UiImage image;
    ASSERT_NE(image.LoadFromBytes(ThreeFrameGif()), nullptr);
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.FrameCount(), 3);

    std::vector<int> delays{99};
    ASSERT_TRUE(image.FrameDelays(delays));
    // On success the earlier content (99) is replaced, not appended to: the array holds exactly
    // one delay per frame.
    EXPECT_EQ(delays, (std::vector<int>{10, 20, 30}));

    // Frames are selected out of order so each pixel check proves the jump, not a step forward
    // from the previous frame.
    for (int frame : {2, 0, 1}) {
        ASSERT_TRUE(image.SelectFrame(frame)) << frame;
        EXPECT_EQ(image.Pixel(1, 1), kGifPalette[frame + 1]) << frame;
    }
    // Indexes past the last frame and negative indexes are rejected.
    EXPECT_FALSE(image.SelectFrame(3));
    EXPECT_FALSE(image.SelectFrame(-1));
}

TEST_F(ImageTest, StillImagesHaveOneFrameAndNoDelays) {
    UiImage png;
    ASSERT_NE(png.LoadFromBytes(SquarePng()), nullptr);
    UiImage blank;
    ASSERT_TRUE(blank.CreateBlank(2, 2));
    for (UiImage* image : {&png, &blank}) {
        std::vector<int> delays{7, 8};
        EXPECT_EQ(image->FrameCount(), 1);
        // A single frame has no delays to report, so FrameDelays fails and leaves the array
        // untouched, as for an empty image.
        EXPECT_FALSE(image->FrameDelays(delays));
        EXPECT_EQ(delays, (std::vector<int>{7, 8})) << "array left as it was";
    }
}

TEST_F(ImageTest, RotateFlip) {
    const std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
    struct Case {
        int kind;
        int width, height;
        std::uint32_t first, second;  // pixels at (0,0) and at (1,0) or (0,1)
    };
    // The 2 x 1 source is red then blue. A horizontal flip or a half turn swaps them, a vertical
    // flip leaves the single row as it was, and a quarter turn makes it 1 x 2 with red on top.
    const Case cases[] = {
        {0, 2, 1, red, blue},  // none
        {4, 2, 1, blue, red},  // flip horizontally
        {6, 2, 1, red, blue},  // flip vertically: one row stays
        {2, 2, 1, blue, red},  // half turn
        {1, 1, 2, red, blue},  // quarter turn clockwise
        {3, 1, 2, blue, red},  // three quarters
    };
    for (const Case& c : cases) {
        UiImage image;
        ASSERT_TRUE(image.CreateBlank(2, 1));
        // CreateBlank gives a GDI+ bitmap, which is why the handle can be used with
        // GdipBitmapSetPixel.
        gp::GdipBitmapSetPixel(static_cast<GpBitmap*>(image.Handle()), 0, 0, red);
        gp::GdipBitmapSetPixel(static_cast<GpBitmap*>(image.Handle()), 1, 0, blue);
        image.RotateFlip(c.kind);
        EXPECT_EQ(image.Width(), c.width) << c.kind;
        EXPECT_EQ(image.Height(), c.height) << c.kind;
        EXPECT_EQ(image.Pixel(0, 0), c.first) << c.kind;
        // The second pixel is read along the row for 2 x 1 results and down the column for 1 x 2
        // results.
        EXPECT_EQ(c.width == 2 ? image.Pixel(1, 0) : image.Pixel(0, 1), c.second) << c.kind;
    }
}

// ---- Icons -----------------------------------------------------------------------------

namespace {

constexpr int kIconSize = 16;
constexpr std::uint32_t kEdge = 0x80FF0000u;  // half-transparent red
constexpr std::uint32_t kFill = 0xFF0000FFu;  // opaque blue

// Clear corners, a half-transparent ring, an opaque middle.
std::vector<std::uint32_t> SoftEdgedIcon() {
    std::vector<std::uint32_t> argb = Filled(kIconSize * kIconSize, kFill);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (x == 0 || y == 0 || x == kIconSize - 1 || y == kIconSize - 1)
                argb[static_cast<std::size_t>(y * kIconSize + x)] = kEdge;
    // Indices 0, 15, 240 and 255 are the four corners of the 16 x 16 grid; they end fully clear.
    for (int corner : {0, kIconSize - 1, kIconSize * (kIconSize - 1), kIconSize * kIconSize - 1})
        argb[static_cast<std::size_t>(corner)] = 0;
    return argb;
}

// The same with the ring made either clear or opaque.
std::vector<std::uint32_t> HardEdgedIcon() {
    std::vector<std::uint32_t> argb = SoftEdgedIcon();
    for (std::uint32_t& pixel : argb)
        if (pixel == kEdge) pixel = 0xFFFF0000u;
    return argb;
}

}  // namespace

TEST_F(ImageTest, SoftAlphaIconKeepsItsPartialTransparency) {
    const std::vector<std::uint32_t> argb = SoftEdgedIcon();
    HICON icon = testing_support::MakeArgbIcon(kIconSize, kIconSize, argb);
    ASSERT_NE(icon, nullptr);
    UiImage image;
    ASSERT_NE(image.FromIcon(icon), nullptr);
    // DestroyIcon succeeds right after conversion, so FromIcon leaves the icon to the caller.
    EXPECT_TRUE(DestroyIcon(icon)) << "the icon stays the caller's";

    // Churn memory so that pixels read from anything freed would show.
    for (int i = 0; i < 8; ++i) {
        HICON other = testing_support::MakeArgbIcon(kIconSize, kIconSize, Filled(kIconSize * kIconSize, 0x40404040u));
        UiImage scratch;
        scratch.FromIcon(other);
        DestroyIcon(other);
    }

    EXPECT_EQ(image.Width(), kIconSize);
    EXPECT_EQ(image.Height(), kIconSize);
    EXPECT_EQ(FormatOf(image), PixelFormat32bppARGB);
    // Every stored pixel must equal the source exactly, the 0x80 ring included, so the alpha is
    // kept as given and not dropped or flattened.
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            ASSERT_EQ(image.Pixel(x, y), argb[static_cast<std::size_t>(y * kIconSize + x)]) << x << "," << y;

    EXPECT_EQ(DrawnPixel(image.Handle(), 5, 5), kFill);
    // After drawing, the ring's alpha may differ by rounding, so plus or minus 2 around 0x80 is
    // allowed.
    EXPECT_NEAR(static_cast<int>(DrawnPixel(image.Handle(), 5, 0) >> 24), 0x80, 2);
    EXPECT_EQ(DrawnPixel(image.Handle(), 0, 0) >> 24, 0u);
}

TEST_F(ImageTest, IconsWithoutSoftAlphaGoThroughGdiplus) {
    // Alpha only 0 and 255: nothing partial to keep.
    const std::vector<std::uint32_t> argb = HardEdgedIcon();
    HICON hard = testing_support::MakeArgbIcon(kIconSize, kIconSize, argb);
    ASSERT_NE(hard, nullptr);
    {
        UiImage image;
        ASSERT_NE(image.FromIcon(hard), nullptr);
        EXPECT_EQ(image.Width(), kIconSize);
        EXPECT_EQ(image.Pixel(5, 5), kFill);
        EXPECT_EQ(image.Pixel(5, 0), 0xFFFF0000u);
        // For a clear corner only the alpha is checked; its colour bits are not part of the rule.
        EXPECT_EQ(image.Pixel(0, 0) >> 24, 0u);
    }
    DestroyIcon(hard);

    // Monochrome: no colour bitmap at all.
    HICON mono = testing_support::MakeMonochromeIcon();
    ASSERT_NE(mono, nullptr);
    {
        UiImage image;
        ASSERT_NE(image.FromIcon(mono), nullptr);
        EXPECT_EQ(image.Width(), 16);
        EXPECT_EQ(image.Height(), 16);
        // Opaque black, opaque white and a clear pixel are checked at three spots of the mask-only
        // icon.
        EXPECT_EQ(image.Pixel(2, 2), 0xFF000000u);
        EXPECT_EQ(image.Pixel(12, 2), 0xFFFFFFFFu);
        EXPECT_EQ(image.Pixel(2, 12) >> 24, 0u);
    }
    DestroyIcon(mono);
}

TEST_F(ImageTest, FromIconReleasesWhatWasHeldAndRejectsNoIcon) {
    UiImage image;
    ASSERT_NE(image.LoadFromBytes(SquarePng()), nullptr);
    const long live = LiveStreams();
    // A null icon fails but still releases the held image and its stream.
    EXPECT_EQ(image.FromIcon(nullptr), nullptr);
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(image.EncodedStream(), nullptr);
    EXPECT_EQ(LiveStreams(), live - 1);

    // The icon's mask and colour bitmaps and the copy of the colour bitmap go
    // on every route: soft alpha, hard alpha and monochrome.
    HICON soft = testing_support::MakeArgbIcon(kIconSize, kIconSize, SoftEdgedIcon());
    HICON hard = testing_support::MakeArgbIcon(kIconSize, kIconSize, HardEdgedIcon());
    HICON mono = testing_support::MakeMonochromeIcon();
    ASSERT_TRUE(soft && hard && mono);
    // A first conversion runs before the count, so any object kept for the whole process is
    // already in the baseline.
    image.FromIcon(soft);  // whatever GDI+ keeps once
    const int before = testing_support::LiveGdiObjects();
    for (int round = 0; round < 20; ++round)
        for (HICON icon : {soft, hard, mono}) ASSERT_NE(image.FromIcon(icon), nullptr);
    image.Destroy();
    // Sixty conversions and a Destroy must leave no more GDI objects than before.
    EXPECT_LE(testing_support::LiveGdiObjects(), before);
    for (HICON icon : {soft, hard, mono}) DestroyIcon(icon);
}

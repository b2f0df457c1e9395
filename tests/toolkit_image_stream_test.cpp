// The bounded stream that images are decoded from, and decoding of damaged
// pictures: every input loads or fails cleanly, none reads outside its bytes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/test_images.h"
#include "tests/support/wine_files.h"
#include "ui/byte_stream.h"
#include "ui/picture_header.h"
#include "ui/toolkit_start.h"
#include "ui/ui_image.h"

using namespace ui;

namespace {

// Seek takes its move as a signed 64-bit LARGE_INTEGER. This builds one from a plain value, which
// may be negative as in the steps below.
LARGE_INTEGER Offset(LONGLONG value) {
    LARGE_INTEGER offset;
    offset.QuadPart = value;
    return offset;
}

}  // namespace

// The steps share one stream, so each starts where the one before left it, and their order
// matters. Reads past the end leave the position alone: after the seek to 100, the next step moves
// on from 100. A refused seek keeps the old position, and its read still moves on by one. So
// "before the start is refused" stays at 1 and reads "B".
TEST(ByteStream, ReadAndSeekStayInsideTheBytes) {
    // Counts are compared with this starting value, so streams still alive from earlier tests do
    // not upset the checks.
    const long before = ByteStream::LiveCount();
    const std::string text = "ABCDEFGH";
    ByteStream* stream = ByteStream::Create(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    EXPECT_EQ(ByteStream::LiveCount(), before + 1);

    // Each step seeks (unless `seek` is false), then reads `count` bytes.
    struct Step {
        const char* name;
        bool seek;
        LONGLONG offset;
        DWORD origin;
        HRESULT seekResult;
        // For a step without a seek, this is where the previous read left the stream, e.g. 4 after
        // reading "ABCD".
        ULONGLONG position;  // after the seek
        ULONG count;
        std::string read;    // what the read gives; the rest of the buffer stays untouched
    };
    // The last step seeks to 2 and reads nothing. That is the position the clone check below
    // expects the original to keep.
    const Step steps[] = {
        {"read from the start", false, 0, 0, S_OK, 0, 4, "ABCD"},
        {"read on", false, 0, 0, S_OK, 4, 2, "EF"},
        {"a read across the end is short", false, 0, 0, S_OK, 6, 5, "GH"},
        {"at the end nothing", false, 0, 0, S_OK, 8, 4, ""},
        {"seek to the end", true, 0, STREAM_SEEK_END, S_OK, 8, 3, ""},
        {"seek past the end is allowed", true, 100, STREAM_SEEK_SET, S_OK, 100, 4, ""},
        {"and reads there give nothing", true, 1 << 30, STREAM_SEEK_CUR, S_OK, 100 + (1 << 30), 64, ""},
        {"back from the end", true, -3, STREAM_SEEK_END, S_OK, 5, 8, "FGH"},
        {"to the last byte", true, 7, STREAM_SEEK_SET, S_OK, 7, 1, "H"},
        {"from the current place", true, -8, STREAM_SEEK_CUR, S_OK, 0, 1, "A"},
        {"before the start is refused", true, -2, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 1, 1, "B"},
        {"so is a negative set", true, -1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 2, 1, "C"},
        {"and one before the start from the end", true, -9, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 3, 1, "D"},
        {"a position beyond 64 bits", true, 0x7FFFFFFFFFFFFFFFLL, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 4, 1, "E"},
        {"an unknown origin", true, 0, 7, STG_E_INVALIDFUNCTION, 5, 1, "F"},
        {"nothing asked, nothing read", true, 2, STREAM_SEEK_SET, S_OK, 2, 0, ""},
    };
    for (const Step& step : steps) {
        if (step.seek) {
            // The position starts at 0. A refused seek is still expected to report the unchanged
            // place, e.g. 1, so Seek must write its out-parameter on failure too.
            ULARGE_INTEGER position{};
            EXPECT_EQ(stream->Seek(Offset(step.offset), step.origin, &position), step.seekResult) << step.name;
            EXPECT_EQ(position.QuadPart, step.position) << step.name;
        }
        EXPECT_EQ(stream->Position(), step.position) << step.name;
        // Sixteen '#' bytes past the requested count show any write beyond what Read reports.
        std::vector<char> buffer(step.count + 16, '#');
        // The count starts at a value no step expects, so a Read that never sets it fails the
        // check.
        ULONG read = 12345;
        // A short or empty read is still S_OK; only the count tells that the end was reached.
        EXPECT_EQ(stream->Read(buffer.data(), step.count, &read), S_OK) << step.name;
        EXPECT_EQ(read, step.read.size()) << step.name;
        EXPECT_EQ(std::string(buffer.data(), step.read.size()), step.read) << step.name;
        // ASSERT stops the test at the first overwritten byte rather than reporting every one
        // after it.
        for (std::size_t i = step.read.size(); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << step.name;
    }

    // Read-only, with its size, a clone of its own position, and no leak.
    ULONG written = 7;
    // Writes are refused with STG_E_ACCESSDENIED. The written count, preset to 7, must come back
    // as 0.
    EXPECT_EQ(stream->Write("x", 1, &written), STG_E_ACCESSDENIED);
    EXPECT_EQ(written, 0u);
    STATSTG stat{};
    // With STATFLAG_NONAME no name is asked for, and the stream must leave pwcsName null.
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 8u);
    EXPECT_EQ(stat.pwcsName, nullptr);
    IStream* clone = nullptr;
    // The clone seeks to 6 and reads "GH", while the original must stay at 2. Each has its own
    // position.
    ASSERT_EQ(stream->Clone(&clone), S_OK);
    EXPECT_EQ(clone->Seek(Offset(6), STREAM_SEEK_SET, nullptr), S_OK);
    char two[2] = {};
    ULONG read = 0;
    clone->Read(two, 2, &read);
    EXPECT_EQ(std::string(two, read), "GH");
    EXPECT_EQ(stream->Position(), 2u) << "the clone moves alone";
    IStream* asStream = nullptr;
    // QueryInterface adds a reference. Releasing it leaves 1, the stream's own, so the query kept
    // no extra reference.
    ASSERT_EQ(stream->QueryInterface(IID_IStream, reinterpret_cast<void**>(&asStream)), S_OK);
    EXPECT_EQ(asStream->Release(), 1u);
    clone->Release();
    // After the clone and then the stream reach 0 references, the live count is back where it
    // started, so neither object outlives its last Release.
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_EQ(ByteStream::LiveCount(), before);

    // A closed stream holds nothing and gives nothing.
    const long long held = ByteStream::HeldBytes();
    ByteStream* closing = ByteStream::Create(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // Creating the stream adds its 8 bytes to HeldBytes.
    EXPECT_EQ(ByteStream::HeldBytes(), held + 8);
    // Close gives the bytes up while the object is still referenced. A Read after it succeeds and
    // yields 0 bytes.
    closing->Close();
    EXPECT_EQ(ByteStream::HeldBytes(), held);
    EXPECT_EQ(closing->Read(two, 2, &read), S_OK);
    EXPECT_EQ(read, 0u);
    // Closing does not end the object; its reference is still released here.
    closing->Release();

    // A null pointer with size 0 makes an empty stream. A read from it must not touch the one-byte
    // buffer.
    ByteStream* empty = ByteStream::Create(nullptr, 0);
    char byte = '#';
    EXPECT_EQ(empty->Read(&byte, 1, &read), S_OK);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(byte, '#');
    empty->Release();
}

TEST(DamagedPictures, EveryMutatedInputLoadsOrFailsCleanly) {
    // The toolkit is started before anything is encoded or decoded here.
    ToolkitStart();
    std::vector<std::uint32_t> pixels(24 * 16);
    // Multiplying the index and keeping the low 24 bits varies every pixel's colour, with full
    // alpha. For example, index 1 gives 0xFF3779B1.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xFFFFFFu);
    std::vector<unsigned char> indices(24 * 16);
    // Palette indices cycle through 0, 3, 2, 1 as i goes 0, 1, 2, 3.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<unsigned char>(i * 7 % 4);
    // The GIF has two frames; the second uses the first frame's indices in reverse order.
    const std::vector<ByteSet> intactPictures = {
        testing_support::EncodeImage(L"image/png", 24, 16, pixels),
        testing_support::EncodeImage(L"image/bmp", 24, 16, pixels),
        testing_support::EncodeImage(L"image/jpeg", 24, 16, pixels),
        testing_support::MakeGif(24, 16, {{10, indices}, {0, std::vector<unsigned char>(indices.rbegin(), indices.rend())}}),
    };
    // Every undamaged picture is shown to load first, so a later refusal comes from the damage and
    // not from the encoder.
    for (const ByteSet& intact : intactPictures) {
        ASSERT_FALSE(intact.empty());
        UiImage image;
        ASSERT_NE(image.LoadFromBytes(intact), nullptr) << "the undamaged picture loads";
        EXPECT_EQ(image.Width(), 24);
    }

    // The held-byte total is taken before the damaged loads and must come back to it at the end.
    const long long before = ByteStream::HeldBytes();
    std::mt19937 random(20261214u);  // fixed: the same inputs on every run
    // below(n) gives a value in [0, n). For n == 0 it gives 0 instead of taking a remainder by
    // zero, which can happen once the bytes are cut to nothing.
    auto below = [&](std::size_t n) { return n ? static_cast<std::size_t>(random() % n) : 0; };
    const unsigned char extremes[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
    int loaded = 0, refused = 0;
    // 600 rounds for each of the 4 pictures make 2400 loads, the total checked below.
    constexpr int kPerPicture = 600;
    for (std::size_t s = 0; s < intactPictures.size(); ++s) {
        const int loadedBefore = loaded;
        for (int round = 0; round < kPerPicture; ++round) {
            // Each round damages a fresh copy, so damage never piles up across rounds.
            ByteSet bytes = intactPictures[s];
            // One to four changes per round.
            const int changes = 1 + static_cast<int>(below(4));
            // The loop stops once the bytes are empty, since a cut can leave none and every case
            // indexes into them.
            for (int c = 0; c < changes && !bytes.empty(); ++c) {
                switch (below(5)) {
                // Flips one bit of one byte.
                case 0: bytes[below(bytes.size())] ^= static_cast<unsigned char>(1u << below(8)); break;
                case 1: bytes[below(bytes.size())] = extremes[below(sizeof extremes)]; break;
                case 2: {  // a length or size field turned huge
                    const std::size_t at = below(bytes.size());
                    // Up to four bytes become 0xFF, clipped at the end of the bytes.
                    for (std::size_t k = at; k < at + 4 && k < bytes.size(); ++k) bytes[k] = 0xFF;
                    break;
                }
                // The new size is always below the old one, so at least one byte goes.
                case 3: bytes.resize(below(bytes.size())); break;  // cut short
                default: {  // a piece repeated somewhere else
                    // The piece is up to 63 bytes, clipped at the end. With n == 0 it is empty and
                    // the insert changes nothing.
                    const std::size_t from = below(bytes.size()), n = below(64);
                    const ByteSet piece(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), from + n)));
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(below(bytes.size())), piece.begin(),
                                 piece.end());
                    break;
                }
                }
            }
            // A new UiImage for each round, so no state from an earlier load carries over.
            UiImage image;
            if (image.LoadFromBytes(bytes)) {
                ++loaded;
                // Touch the decoded picture too.
                image.Width();
                // Reads a pixel and switches frames on what was decoded, not just the header.
                image.Pixel(0, 0);
                image.SelectFrame(image.FrameCount() - 1);
            } else {
                ++refused;
                // A refused load must keep no encoded stream.
                EXPECT_EQ(image.EncodedStream(), nullptr);
            }
        }
        // Each kind of picture is damaged both ways: some still decode.
        EXPECT_GT(loaded - loadedBefore, 0) << "picture " << s;
        // Each picture must both load and fail at least once in its 600 rounds.
        EXPECT_LT(loaded - loadedBefore, kPerPicture) << "picture " << s;
    }
    // Each round is counted exactly once.
    EXPECT_EQ(loaded + refused, kPerPicture * static_cast<int>(intactPictures.size()));
    // Both outcomes occur, so the damage reached the decoders.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(refused, 100);
    // Wine's GDI+ keeps a reference to the stream of every BMP it decodes: the
    // bytes go with the image all the same.
    EXPECT_EQ(ByteStream::HeldBytes(), before) << "every stream's bytes went with its image";
}

// ---- Headers looked at before decoding ---------------------------------------------------

namespace {

// Each helper edits a copy and returns it. at() throws on an offset past the end, so a wrong
// offset fails the test instead of writing out of range.
ByteSet WithByte(ByteSet bytes, std::size_t at, unsigned char value) {
    bytes.at(at) = value;
    return bytes;
}
// Little-endian: low byte first, e.g. 0x1234 becomes 34 12.
ByteSet WithLe16(ByteSet bytes, std::size_t at, unsigned value) {
    bytes.at(at) = static_cast<unsigned char>(value);
    bytes.at(at + 1) = static_cast<unsigned char>(value >> 8);
    return bytes;
}
// Big-endian: high byte first, e.g. 0x1234 becomes 12 34.
ByteSet WithBe16(ByteSet bytes, std::size_t at, unsigned value) {
    bytes.at(at) = static_cast<unsigned char>(value >> 8);
    bytes.at(at + 1) = static_cast<unsigned char>(value);
    return bytes;
}
// Two 16-bit halves, low half first: 0x12345678 becomes 78 56 34 12.
ByteSet WithLe32(ByteSet bytes, std::size_t at, std::uint32_t value) {
    return WithLe16(WithLe16(std::move(bytes), at, value & 0xFFFF), at + 2, value >> 16);
}
// High half first: 0x12345678 becomes 12 34 56 78.
ByteSet WithBe32(ByteSet bytes, std::size_t at, std::uint32_t value) {
    return WithBe16(WithBe16(std::move(bytes), at, value >> 16), at + 2, value & 0xFFFF);
}
// The size must not exceed the byte count; nothing checks it.
ByteSet Cut(const ByteSet& bytes, std::size_t size) { return ByteSet(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)); }
ByteSet Text(const std::string& text) { return ByteSet(text.begin(), text.end()); }

// A GIF of MakeGif with its global colour table taken out, flag and entries.
ByteSet WithoutGlobalTable(const ByteSet& gif) {
    // Byte 10 holds the screen's flags, and 0 clears the global-table flag. The 12 bytes at 13 are
    // the table's four 3-byte colours.
    ByteSet bytes = WithByte(gif, 10, 0x00);
    bytes.erase(bytes.begin() + 13, bytes.begin() + 13 + 12);
    return bytes;
}

// Where the baseline frame header (FF C0) of an encoded JPEG starts.
std::size_t FrameHeaderOf(const ByteSet& jpeg) {
    // The search starts past the 2-byte start marker. 0 means not found, which callers reject with
    // ASSERT_GT.
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i;
    return 0;
}

// The JPEG with its Huffman tables (DHT, FF C4) moved in front of its frame
// header, where many encoders put them; GDI+'s encoder writes them behind it.
ByteSet WithTablesBeforeFrame(const ByteSet& jpeg) {
    // The start marker and the segments before the frame header stay in `head`. Huffman tables go
    // to `tables`, and the frame header and later segments go to `rest`.
    ByteSet head(jpeg.begin(), jpeg.begin() + 2), tables, rest;
    bool frameSeen = false;
    std::size_t at = 2;
    // The scan stops at the start of scan (FF DA) or where no marker begins. Everything from there
    // on is copied unchanged.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
        // The big-endian length counts itself but not the 2-byte marker. For example, FF C4 00 1F
        // is a 33-byte segment.
        const std::size_t length = 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
        const ByteSet segment(jpeg.begin() + static_cast<std::ptrdiff_t>(at),
                              jpeg.begin() + static_cast<std::ptrdiff_t>(at + length));
        frameSeen = frameSeen || jpeg[at + 1] == 0xC0;
        // A table segment goes to `tables` even when it follows the frame header, which is how it
        // ends up in front of it.
        ByteSet& into = jpeg[at + 1] == 0xC4 ? tables : frameSeen ? rest : head;
        into.insert(into.end(), segment.begin(), segment.end());
        at += length;
    }
    ByteSet out = head;
    out.insert(out.end(), tables.begin(), tables.end());
    out.insert(out.end(), rest.begin(), rest.end());
    // The scan data and the end marker follow as they were, so the total size stays the same.
    out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
    return out;
}

// The header of a bitmap (DIB) icon entry: an icon's height field counts the
// picture and its mask, twice the picture's own height.
ByteSet DibIconEntry(std::uint32_t width, std::uint32_t heightField) {
    // A 40-byte header with width and height set. The fields past bits per pixel stay 0.
    ByteSet header(40, 0);
    header = WithLe32(std::move(header), 0, 40);
    header = WithLe32(std::move(header), 4, width);
    header = WithLe32(std::move(header), 8, heightField);
    header = WithLe16(std::move(header), 12, 1);   // planes
    return WithLe16(std::move(header), 14, 32);  // bits per pixel
}

// A BMP file header and the old OS/2 bitmap header (12 bytes, 16-bit sides)
// of a 24-bit picture: a header for the check before decoding.
ByteSet CoreBmpHeader(unsigned width, unsigned height) {
    // 14 bytes of file header plus the 12-byte core header, with no pixel data.
    ByteSet bytes(14 + 12, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file-size field counts only these 26 bytes.
    bytes = WithLe32(std::move(bytes), 2, 14 + 12);
    bytes = WithLe32(std::move(bytes), 10, 14 + 12);  // where the pixels would start
    // A header size of 12 marks the old header, whose sides are 16 bits wide.
    bytes = WithLe32(std::move(bytes), 14, 12);
    bytes = WithLe16(std::move(bytes), 18, width);
    bytes = WithLe16(std::move(bytes), 20, height);
    bytes = WithLe16(std::move(bytes), 22, 1);  // planes
    return WithLe16(std::move(bytes), 24, 24);  // bits per pixel
}

// A 1 x 1 GIF without a global colour table whose one frame brings its own.
const ByteSet kGifWithLocalTable = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x00, 0, 0,
                                    0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80,  // descriptor: local table of 2
                                    0, 0, 0, 0xFF, 0xFF, 0xFF, 2, 2, 0x44, 0x01, 0, 0x3B};

// Offsets in the GIFs of MakeGif: the global table ends at 25, the looping
// extension takes 19 bytes, then each frame's graphic control takes 8.
constexpr std::size_t kFirstDescriptor = 13 + 12 + 19 + 8;

}  // namespace

TEST(PictureHeaders, DecodedPixelsFramesAndColourTablesAreCheckedBeforeDecoding) {
    ToolkitStart();
    const std::vector<std::uint32_t> pixels(24 * 16, 0xFF336699u);
    const ByteSet png = testing_support::EncodeImage(L"image/png", 24, 16, pixels);
    const ByteSet bmp = testing_support::EncodeImage(L"image/bmp", 24, 16, pixels);
    const ByteSet jpeg = testing_support::EncodeImage(L"image/jpeg", 24, 16, pixels);
    const ByteSet gif = testing_support::MakeGif(24, 16, {{10, std::vector<unsigned char>(24 * 16, 1)}});
    // The icon's one entry holds the 24 x 16 PNG.
    const ByteSet icon = testing_support::MakeIconFile(png, 24, 16);
    // 48 x 48 pictures of the common kind: a BMP, and an icon whose one entry is a 32-bit bitmap.
    std::vector<std::uint32_t> pixels48(48 * 48);
    // The cast keeps the product's low 32 bits, and OR-ing in 0xFF000000 makes every pixel opaque.
    for (std::size_t i = 0; i < pixels48.size(); ++i) pixels48[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 40503u);
    const ByteSet bmp48 = testing_support::EncodeImage(L"image/bmp", 48, 48, pixels48);
    const ByteSet icon48 = testing_support::MakeIconFile(testing_support::MakeIconBitmap(48, 48, pixels48), 48, 48);
    // 22 bytes of directory and one entry, a 40-byte header, 9216 bytes of colour, then the mask:
    // each 48-pixel row takes 6 bytes, padded to 8. That comes to 9662 bytes.
    ASSERT_EQ(icon48.size(), 22u + 40 + 48 * 48 * 4 + 48 * 8) << "9.6 KB, as the icons players pick";
    // Where the bitmap headers declare their widths: behind a BMP's file
    // header, and behind the icon's directory of one entry.
    constexpr std::size_t kBmpWidth = 14 + 4, kIconBitmapWidth = 6 + 16 + 4;
    const std::size_t sof = FrameHeaderOf(jpeg);
    ASSERT_GT(sof, 0u);
    // 0x2C, an image descriptor, at this offset confirms that MakeGif's layout matches the offsets
    // used below.
    ASSERT_EQ(gif.at(kFirstDescriptor), 0x2C);
    const ByteSet tablesFirst = WithTablesBeforeFrame(jpeg);
    const std::size_t movedSof = FrameHeaderOf(tablesFirst);
    ASSERT_EQ(tablesFirst.size(), jpeg.size());
    // The frame header now sits further in, so its sides are written at `movedSof`, not `sof`.
    ASSERT_GT(movedSof, sof) << "the Huffman tables now come before the frame header";
    // Sides of a frame header at `at`: height, then width.
    auto jpegSized = [](const ByteSet& bytes, std::size_t at, unsigned width, unsigned height) {
        // Behind FF C0 come a 2-byte length and a 1-byte precision. That puts height at +5 and
        // width at +7, both big-endian.
        return WithBe16(WithBe16(bytes, at + 5, height), at + 7, width);
    };
    auto pngSized = [](const ByteSet& bytes, std::uint32_t width, std::uint32_t height) {
        // After the 8-byte signature and the header chunk's length and type, width sits at 16 and
        // height at 20, both big-endian.
        return WithBe32(WithBe32(bytes, 16, width), 20, height);
    };
    auto bmpSized = [](const ByteSet& bytes, std::uint32_t width, std::uint32_t height) {
        // Width at 18 and height at 22, little-endian. The height is taken as signed, so negative
        // values mean top-down rows.
        return WithLe32(WithLe32(bytes, 18, width), 22, height);
    };

    struct Case {
        const char* name;
        ByteSet bytes;
        bool safe;
    };
    // 8000 x 5000 is the whole budget of 40 megapixels.
    std::vector<Case> cases = {
        {"png", png, true},
        {"png 6000 x 4000, a camera photo", pngSized(png, 6000, 4000), true},
        {"png 1080 x 5000, a long picture", pngSized(png, 1080, 5000), true},
        {"png 8000 x 5000, the whole budget", pngSized(png, 8000, 5000), true},
        {"png 8000 x 5001", pngSized(png, 8000, 5001), false},
        {"png 70000 high and 24 wide", WithBe32(png, 20, 70000), true},
        {"png 0 wide and 40000001 high", pngSized(png, 0, 40000001), false},
        {"png 65536 x 65536", pngSized(png, 65536, 65536), false},
        {"png cut inside its header", Cut(png, 20), false},
        {"png without its header chunk first", WithByte(png, 12, 'X'), false},
        {"jpeg", jpeg, true},
        {"jpeg 6000 x 4000", jpegSized(jpeg, sof, 6000, 4000), true},
        {"jpeg 8000 x 5001", jpegSized(jpeg, sof, 8000, 5001), false},
        {"jpeg 65535 x 65535", jpegSized(jpeg, sof, 65535, 65535), false},
        {"jpeg cut before its frame header", Cut(jpeg, sof), false},
        {"jpeg with its tables before its frame header", tablesFirst, true},
        {"and 6000 x 4000", jpegSized(tablesFirst, movedSof, 6000, 4000), true},
        {"and 8000 x 6000", jpegSized(tablesFirst, movedSof, 8000, 6000), false},
        {"bmp", bmp, true},
        {"bmp 8000 x 5000", bmpSized(bmp, 8000, 5000), true},
        {"bmp 8000 x 5001", bmpSized(bmp, 8000, 5001), false},
        {"bmp 8000 x top-down 5000", bmpSized(bmp, 8000, static_cast<std::uint32_t>(-5000)), true},
        {"bmp 8000 x top-down 5001", bmpSized(bmp, 8000, static_cast<std::uint32_t>(-5001)), false},
        {"bmp 1 x top-down 2^31", bmpSized(bmp, 1, 0x80000000u), false},
        {"bmp cut inside its header", Cut(bmp, 20), false},
        // A bitmap is never zero or fewer pixels wide; only its height says "top-down" by its sign.
        {"bmp 48 x 48", bmp48, true},
        {"bmp 48 x top-down 48", WithLe32(bmp48, kBmpWidth + 4, static_cast<std::uint32_t>(-48)), true},
        {"bmp -48 wide", WithLe32(bmp48, kBmpWidth, static_cast<std::uint32_t>(-48)), false},
        {"bmp 0xFFFF0030 wide", WithLe32(bmp48, kBmpWidth, 0xFFFF0030u), false},
        {"bmp 0 wide", WithLe32(bmp48, kBmpWidth, 0), false},
        {"bmp of the old 12-byte header, 48 x 48", CoreBmpHeader(48, 48), true},
        {"bmp of the old 12-byte header, 0 wide", CoreBmpHeader(0, 48), false},
        {"gif", gif, true},
        {"gif with only a local colour table", kGifWithLocalTable, true},
        {"gif screen 4097 wide", WithLe16(gif, 6, 4097), true},
        {"gif screen 65535 x 65535", WithLe16(WithLe16(gif, 6, 65535), 8, 65535), false},
        {"gif screen 0 x 0", WithLe16(WithLe16(gif, 6, 0), 8, 0), true},
        {"gif frame 4 pixels right of its screen", WithLe16(gif, 6, 20), true},
        {"gif frame moved below its screen", WithLe16(gif, kFirstDescriptor + 3, 1), true},
        {"gif frame of 8000 x 5001 on its 24 x 16 screen",
         WithLe16(WithLe16(gif, kFirstDescriptor + 5, 8000), kFirstDescriptor + 7, 5001), false},
        {"gif of 2 frames of 4096 x 4096", testing_support::MakeGifHeaders(4096, 4096, 2, 4096, 4096), true},
        {"gif of 3 frames of 4096 x 4096", testing_support::MakeGifHeaders(4096, 4096, 3, 4096, 4096), false},
        {"gif of 40 frames of 4096 x 4096", testing_support::MakeGifHeaders(4096, 4096, 40, 4096, 4096), false},
        {"gif of 40 frames of 1000 x 1000", testing_support::MakeGifHeaders(1000, 1000, 40, 1000, 1000), true},
        {"gif of 41 frames of 1000 x 1000", testing_support::MakeGifHeaders(1000, 1000, 41, 1000, 1000), false},
        {"gif without any colour table", WithoutGlobalTable(gif), false},
        {"gif cut inside a frame descriptor", Cut(gif, kFirstDescriptor + 5), false},
        {"gif with a block of no known kind", WithByte(gif, kFirstDescriptor, 0x2B), false},
        {"gif without frames", Text(std::string("GIF89a\x04\x00\x04\x00\x00\x00\x00;", 14)), false},
        {"icon", icon, true},
        {"icon whose picture is 6000 x 4000", testing_support::MakeIconFile(pngSized(png, 6000, 4000), 0, 0), true},
        {"icon whose picture is 8000 x 5001", testing_support::MakeIconFile(pngSized(png, 8000, 5001), 0, 0), false},
        {"icon of two 4000 x 4000 pictures",
         testing_support::MakeIconFile({pngSized(png, 4000, 4000), pngSized(png, 4000, 4000)}), true},
        {"icon of two 5000 x 5000 pictures",
         testing_support::MakeIconFile({pngSized(png, 5000, 5000), pngSized(png, 5000, 5000)}), false},
        {"icon of a small picture and an 8000 x 5000 one",
         testing_support::MakeIconFile({png, pngSized(png, 8000, 5000)}), false},
        // A bitmap entry's height field counts its mask rows too.
        {"icon bitmap 6000 x 4000 (height field 8000)", testing_support::MakeIconFile({DibIconEntry(6000, 8000)}),
         true},
        {"icon bitmap 8000 x 6000 (height field 12000)", testing_support::MakeIconFile({DibIconEntry(8000, 12000)}),
         false},
        {"icon entry pointing past the end", WithLe32(icon, 18, 100000), false},
        {"icon bitmap 48 x 48", icon48, true},
        {"icon bitmap -48 wide", WithLe32(icon48, kIconBitmapWidth, static_cast<std::uint32_t>(-48)), false},
        {"icon bitmap 0xFFFF0030 wide", WithLe32(icon48, kIconBitmapWidth, 0xFFFF0030u), false},
        {"icon bitmap 0 wide", WithLe32(icon48, kIconBitmapWidth, 0), false},
        {"icon of a sound picture and a bitmap -48 wide",
         testing_support::MakeIconFile({png, DibIconEntry(static_cast<std::uint32_t>(-48), 96)}), false},
        {"tiff", Text(std::string("II*\0", 4) + std::string(60, '\0')), false},
        {"text", Text("plain text, no picture"), false},
        {"empty", {}, false},
    };
    // Every damaged GIF from the shared set is expected to fail the check.
    for (const auto& damaged : testing_support::DamagedGifs()) cases.push_back({damaged.name, damaged.bytes, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the check runs here; nothing is decoded.
        EXPECT_EQ(IsSafeToDecode(c.bytes.data(), c.bytes.size()), c.safe);
    }
    // What is safe also decodes.
    UiImage image;
    // A GIF that passes the check only through its frame's own colour table also decodes.
    ASSERT_NE(image.LoadFromBytes(kGifWithLocalTable), nullptr);
    EXPECT_EQ(image.Width(), 1);
    ASSERT_NE(image.LoadFromBytes(icon), nullptr);
    EXPECT_EQ(image.Width(), 24);
    // The reordered JPEG decodes at its original 24 x 16.
    ASSERT_NE(image.LoadFromBytes(tablesFirst), nullptr);
    EXPECT_EQ(image.Width(), 24);
    EXPECT_EQ(image.Height(), 16);
    for (const ByteSet* sound : {&bmp48, &icon48}) {
        ASSERT_NE(image.LoadFromBytes(*sound), nullptr);
        EXPECT_EQ(image.Width(), 48);
        EXPECT_EQ(image.Height(), 48);
        // The top row's last pixel is index 47 and the bottom row's first is 47 * 48. Rows come
        // out top-first even though the bitmap stores them bottom-up.
        EXPECT_EQ(image.Pixel(47, 0), pixels48[47]);
        EXPECT_EQ(image.Pixel(0, 47), pixels48[47 * 48]);
    }
}

// Each damaged GIF must be refused both from bytes and from a file, leaving no stream, frames or
// held bytes.
TEST(DamagedPictures, GifsThatCrashOrFloodTheDecoderGiveNoPicture) {
    ToolkitStart();
    testing_support::ScratchFolder folder("damaged_gifs");
    const long long held = ByteStream::HeldBytes();
    const long live = ByteStream::LiveCount();
    for (const auto& damaged : testing_support::DamagedGifs()) {
        SCOPED_TRACE(damaged.name);
        UiImage image;
        EXPECT_EQ(image.LoadFromBytes(damaged.bytes), nullptr);
        EXPECT_EQ(image.EncodedStream(), nullptr);
        // A refused load reports no frames.
        EXPECT_EQ(image.FrameCount(), 0);
        const std::string name = std::string(damaged.name) + ".gif";
        ASSERT_TRUE(folder.Write(name, std::string(damaged.bytes.begin(), damaged.bytes.end())));
        EXPECT_EQ(image.LoadFromFile(folder.File(name)), nullptr);
        // The file load fails too and leaves the image empty.
        EXPECT_EQ(image.Width(), 0);
    }
    EXPECT_EQ(ByteStream::HeldBytes(), held);
    // The counts match their starting values, so no stream from any refused load is left alive.
    EXPECT_EQ(ByteStream::LiveCount(), live);
}

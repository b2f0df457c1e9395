#include <gtest/gtest.h>

#include "runtime/ansi_text.h"

using namespace rt;

namespace {
// "中文" in GBK is D6 D0 CE C4. The trail byte of some characters equals an ASCII
// letter or "\": "坞" is CE 5B, "\" is 5C as in "诶" D4 5C (GBK trail 0x40-0xFE).
const std::string kZhongWen = "\xD6\xD0\xCE\xC4";
const std::string kTrailBackslash = "\xD4\x5C";  // one character whose trail byte is "\"
const std::string kTrailLetterA = "\xB0\x41";    // one character whose trail byte is "A"
}  // namespace

TEST(AnsiTextSearch, FindsBytePositionsOneBased) {
    EXPECT_EQ(FindText("abcabc", "c"), 3);
    EXPECT_EQ(FindText("abcabc", "c", 4), 6);
    EXPECT_EQ(FindText(kZhongWen + "x", "x"), 5);
    EXPECT_EQ(FindText(kZhongWen, "\xCE\xC4"), 3);
}

TEST(AnsiTextSearch, NeverMatchesInsideADoubleByteCharacter) {
    // The "\" inside the character is not a path separator.
    EXPECT_EQ(FindText(kTrailBackslash + "\\", "\\"), 3);
    EXPECT_EQ(FindTextReverse("a\\" + kTrailBackslash, "\\"), 2);
    EXPECT_EQ(FindText(kTrailLetterA, "A"), -1);
    EXPECT_EQ(FindText(kTrailLetterA, "a", 1, true), -1);
    // A needle that straddles two characters does not match either.
    EXPECT_EQ(FindText(kZhongWen, "\xD0\xCE"), -1);
}

TEST(AnsiTextSearch, MissingEmptyAndOutOfRange) {
    EXPECT_EQ(FindText("abc", "x"), -1);
    EXPECT_EQ(FindText("abc", ""), -1);
    EXPECT_EQ(FindText("", "a"), -1);
    EXPECT_EQ(FindText("abc", "a", 0), -1);
    EXPECT_EQ(FindText("abc", "a", 4), -1);
}

TEST(AnsiTextSearch, IgnoresAsciiCaseOnlyWhenAsked) {
    EXPECT_EQ(FindText("Sprite.NPK", "npk"), -1);
    EXPECT_EQ(FindText("Sprite.NPK", "npk", 1, true), 8);
}

TEST(AnsiTextCase, FoldsAsciiLettersOnly) {
    EXPECT_EQ(ToUpperAscii("sprite_a.npk"), "SPRITE_A.NPK");
    EXPECT_EQ(ToLowerAscii("SPRITE.NPK"), "sprite.npk");
    // The trail byte "A" of a double-byte character stays as it is.
    EXPECT_EQ(ToLowerAscii(kTrailLetterA + "A"), kTrailLetterA + "a");
    EXPECT_EQ(ToUpperAscii("\xB0\x61x"), "\xB0\x61X");
    EXPECT_TRUE(EqualsIgnoreCase("sprite.NPK", "SPRITE.npk"));
    EXPECT_FALSE(EqualsIgnoreCase(kTrailLetterA, "\xB0\x61"));
    EXPECT_FALSE(EqualsIgnoreCase("a", "ab"));
}

TEST(AnsiTextTrim, AsciiAndFullWidthSpaces) {
    const std::string fullWidth = "\xA1\xA1";
    EXPECT_EQ(Trim("  abc  "), "abc");
    EXPECT_EQ(Trim(fullWidth + " " + kZhongWen + fullWidth + " "), kZhongWen);
    EXPECT_EQ(TrimLeft(fullWidth + "a "), "a ");
    EXPECT_EQ(TrimRight(" a" + fullWidth), " a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\t a"), "\t a");  // only the two kinds of space are spaces
}

TEST(AnsiTextTrim, A1A1AcrossCharacterBoundaryIsNotASpace) {
    // B0 A1 is one character followed by A1 41: no full-width space here.
    const std::string text = "\xB0\xA1\xA1\x41";
    EXPECT_EQ(TrimRight(text), text);
    // "x" then the character A1 A1 at a real boundary is trimmed.
    EXPECT_EQ(TrimRight("x\xA1\xA1"), "x");
}

TEST(AnsiTextParts, LeftRightMid) {
    EXPECT_EQ(LeftBytes("abcdef", 2), "ab");
    EXPECT_EQ(RightBytes("abcdef", 2), "ef");
    EXPECT_EQ(MidBytes("abcdef", 2, 3), "bcd");
    EXPECT_EQ(MidBytes("abcdef", 5, 10), "ef");
    EXPECT_EQ(MidBytes("abc", 0, 2), "");
    EXPECT_EQ(LeftBytes("abc", 10), "abc");
    EXPECT_EQ(RightBytes("abc", -1), "");
}

TEST(AnsiTextParts, SplitAtCrLf) {
    auto parts = SplitText("a.NPK\r\nb c.NPK\r\n" + kZhongWen, "\r\n");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], "b c.NPK");
    EXPECT_EQ(parts[2], kZhongWen);
    EXPECT_TRUE(SplitText("", "\r\n").empty());
    EXPECT_EQ(SplitText("a\r\n", "\r\n").size(), 2u);
}

TEST(AnsiTextParts, ReplaceAll) {
    EXPECT_EQ(ReplaceAll("C:/game/ImagePacks2", "/", "\\"), "C:\\game\\ImagePacks2");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll(kTrailBackslash + "\\", "\\", "/"), kTrailBackslash + "/");
}

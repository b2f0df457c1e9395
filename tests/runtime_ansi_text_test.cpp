#include <gtest/gtest.h>

#include "runtime/ansi_text.h"

using namespace rt;

namespace {
// "中文" in GBK is D6 D0 CE C4. The trail byte of some characters equals an ASCII
// letter or "\": "蝃" is CE 5B, "\" is 5C as in "診" D4 5C (GBK trail 0x40-0xFE).
const std::string kZhongWen = "\xD6\xD0\xCE\xC4";
const std::string kTrailBackslash = "\xD4\x5C";  // one character whose trail byte is "\"
const std::string kTrailLetterA = "\xB0\x41";    // one character whose trail byte is "A"
// "乤" 81 61 and "丄" 81 41: the same lead byte, trail bytes "a" and "A".
const std::string kTrailSmallA = "\x81\x61";
const std::string kTrailCapitalA = "\x81\x41";

std::string Bytes(const char* text, size_t size) { return std::string(text, size); }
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

struct FindCase {
    const char* what;
    std::string text, needle;
    bool ignoreCase;
    int forward, reverse;  // FindText from byte 1, FindTextReverse from the end
};

TEST(AnsiTextSearch, DoubleByteCharactersInTable) {
    const FindCase cases[] = {
        {"trail bytes are not folded", kTrailSmallA, kTrailCapitalA, true, -1, -1},
        {"trail bytes are not folded, other way", "x" + kTrailCapitalA, kTrailSmallA, true, -1, -1},
        {"same character ignoring case", "x" + kTrailSmallA, kTrailSmallA, true, 2, 2},
        {"single-byte letters still fold", kTrailSmallA + "npk", "NPK", true, 3, 3},
        {"folded letter before a character", "a" + kTrailSmallA, "A" + kTrailSmallA, true, 1, 1},
        {"match may not end inside a character", "a" + kTrailLetterA, "a\xB0", false, -1, -1},
        {"nor when ignoring case", "A" + kTrailLetterA, "a\xB0", true, -1, -1},
        {"lone lead byte before CR", "ab\x81\r\n", "\r\n", false, 4, 4},
        {"lone lead byte before LF", "\x81\nx", "\nx", false, 2, 2},
        {"lone lead byte before a blank", "\x81 a", " a", false, 2, 2},
        {"lone lead byte before NUL", Bytes("\x81\0x", 3), Bytes("\0x", 2), false, 2, 2},
        {"lone lead byte itself is found", "a\x81\r\n", "\x81", false, 2, 2},
        {"lead byte at the end", "ab\x81", "\x81", false, 3, 3},
        {"lead byte pairs with any other byte", "\x81\x41" "A", "A", false, 3, 3},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(FindText(c.text, c.needle, 1, c.ignoreCase), c.forward) << c.what;
        EXPECT_EQ(FindTextReverse(c.text, c.needle, -1, c.ignoreCase), c.reverse) << c.what;
    }
    // A needle cut from a longer text, whose next byte would complete the character.
    const std::string longer = "a" + kTrailLetterA;
    const std::string_view cut = std::string_view(longer).substr(0, 2);
    EXPECT_EQ(FindText(longer, cut), -1);
    EXPECT_EQ(FindTextReverse(longer, cut), -1);
}

TEST(AnsiTextSearch, StartInsideACharacterMovesToTheNext) {
    // Byte 2 is the trail of the first character: the search starts at byte 3.
    EXPECT_EQ(FindText(kTrailLetterA + "A", "A", 2), 3);
    EXPECT_EQ(FindText("AA" + kTrailLetterA + "A", "A", 2), 2);
    EXPECT_EQ(FindTextReverse("A" + kTrailLetterA + "A", "A", 3), 1);
    EXPECT_EQ(FindTextReverse("A" + kTrailLetterA + "A", "A", 4), 4);
}

TEST(AnsiTextParts, SplitAndReplaceFollowCharacterBoundaries) {
    // A lone lead byte before CR LF: the line still ends there.
    const auto lines = SplitText("abc\x81\r\ndef\r\n" + kZhongWen, "\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "abc\x81");
    EXPECT_EQ(lines[1], "def");
    EXPECT_EQ(lines[2], kZhongWen);
    // A separator that would end inside a character splits nothing.
    EXPECT_EQ(SplitText("a" + kTrailLetterA + "b", "a\xB0"), std::vector<std::string>{"a" + kTrailLetterA + "b"});
    EXPECT_EQ(ReplaceAll("a" + kTrailLetterA, "a\xB0", "x"), "a" + kTrailLetterA);
    // Ignoring case folds single-byte letters only.
    EXPECT_EQ(ReplaceAll(kTrailSmallA + "a" + kTrailCapitalA + "A", "A", "-", true), kTrailSmallA + "-" + kTrailCapitalA + "-");
    EXPECT_EQ(ReplaceAll(kTrailSmallA + kTrailCapitalA, kTrailCapitalA, "-", true), kTrailSmallA + "-");
    EXPECT_EQ(ReplaceAll("x\x81\r\ny", "\r\n", " "), "x\x81 y");
}

TEST(AnsiTextTrim, LoneLeadByteBeforeABlankIsItsOwnCharacter) {
    EXPECT_EQ(TrimRight("x\x81 "), "x\x81");
    EXPECT_EQ(Trim(" \x81 "), "\x81");
    EXPECT_EQ(TrimRight("x\x81\x20\xA1\xA1"), "x\x81");
}

TEST(AnsiTextParts, ManyPartsInOrder) {
    // Thousands of parts, double-byte characters among them, come back whole and in order.
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        if (i) text += "\r\n";
        text += (i % 3 == 0 ? kZhongWen : std::string()) + std::to_string(i) + (i % 7 == 0 ? kTrailBackslash : "");
    }
    const auto parts = SplitText(text, "\r\n");
    ASSERT_EQ(parts.size(), 5000u);
    for (int i : {0, 1, 3, 7, 2999, 4998, 4999})
        EXPECT_EQ(parts[static_cast<size_t>(i)], (i % 3 == 0 ? kZhongWen : std::string()) + std::to_string(i) + (i % 7 == 0 ? kTrailBackslash : "")) << i;
    EXPECT_EQ(ReplaceAll(text, "\r\n", "").size(), text.size() - 2 * 4999);
}

// The clipboard's form of a picture and the limits on its size.
#include "picture/Dib.h"

#include "picture/Geometry.h"

#include <cstring>
#include <gtest/gtest.h>

namespace tintwell::picture {
namespace {

template <class T> T readAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value); // both little-endian
    return value;
}

TEST(PackedDib, HasTheHeaderClipboardReadersExpectAndTheRowsBottomUp) {
    Bitmap bitmap(3, 2, 0xFFFFFF);
    bitmap.fill(0, 0, 3, 1, 0x0000FF); // the top row red
    bitmap.fill(2, 1, 1, 1, 0x00FF00); // the bottom row's last pixel green
    const std::vector<std::uint8_t> dib = packedDib(bitmap, 2.0);
    ASSERT_EQ(dib.size(), 40u + 3 * 2 * 4);
    EXPECT_EQ(readAt<std::uint32_t>(dib, 0), 40u);  // biSize
    EXPECT_EQ(readAt<std::int32_t>(dib, 4), 3);     // biWidth
    EXPECT_EQ(readAt<std::int32_t>(dib, 8), 2);     // biHeight: positive, bottom-up
    EXPECT_EQ(readAt<std::uint16_t>(dib, 12), 1u);  // biPlanes
    EXPECT_EQ(readAt<std::uint16_t>(dib, 14), 32u); // biBitCount
    EXPECT_EQ(readAt<std::uint32_t>(dib, 16), 0u);  // BI_RGB
    EXPECT_EQ(readAt<std::uint32_t>(dib, 20), 24u); // biSizeImage
    EXPECT_EQ(readAt<std::int32_t>(dib, 24), 7559); // 192 DPI
    EXPECT_EQ(readAt<std::int32_t>(dib, 28), 7559);
    EXPECT_EQ(readAt<std::uint32_t>(dib, 32), 0u); // no colour table
    // The first row stored is the picture's bottom one, pixels as blue, green, red, 255.
    const std::uint8_t bottom[] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 0, 255};
    const std::uint8_t top[] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    EXPECT_EQ(std::memcmp(dib.data() + 40, bottom, sizeof bottom), 0);
    EXPECT_EQ(std::memcmp(dib.data() + 52, top, sizeof top), 0);
}

TEST(PictureSize, IsRefusedPastEitherSideOrTheNumberOfPixelsWithTheReason) {
    struct Case {
        std::int64_t width, height;
        const char* reason; // null where the picture is made
    };
    const Case cases[] = {
        {16384, 6000, nullptr},
        {6000, 16384, nullptr},
        {10000, 10000, nullptr},
        {16385, 1, "16385 pixels wide"},
        {1, 16385, "16385 pixels high"},
        {0, 20000, "20000 pixels high"}, // refused before the width is known
        {10000, 10001, "10000 x 10001 pixels"},
        {16384, 16384, "16384 x 16384 pixels"},
    };
    for (const Case& c : cases) {
        if (!c.reason) {
            EXPECT_NO_THROW(checkPictureSize(c.width, c.height)) << c.width << 'x' << c.height;
            continue;
        }
        try {
            checkPictureSize(c.width, c.height);
            ADD_FAILURE() << c.width << 'x' << c.height << " was not refused";
        } catch (const PictureTooLarge& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("the picture would be ") + c.reason +
                          "; a picture may be at most 16384 pixels wide and high and have at "
                          "most 100 million pixels");
            EXPECT_EQ(e.width(), c.width);
            EXPECT_EQ(e.height(), c.height);
        }
    }
}

TEST(PictureSize, TheFontsPixelSizeFollowsPointsAt96DpiTimesTheScale) {
    EXPECT_DOUBLE_EQ(fontPixelSize(24, 1.0), 16.0); // 12 pt
    EXPECT_DOUBLE_EQ(fontPixelSize(24, 2.0), 32.0);
    EXPECT_DOUBLE_EQ(fontPixelSize(21, 1.5), 21.0); // 10.5 pt at 144 DPI
}

} // namespace
} // namespace tintwell::picture

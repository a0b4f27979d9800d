/*
 * Converts the format table to and from its stored bytes, field by field in the same order both
 * ways, so a table survives the round trip unchanged. Colours go lowest byte first whatever the
 * machine's byte order: clWindowText, 0x80000008, becomes 08 00 00 80.
 */
#include "Formats.h"

namespace tintwell {

FormatsBytes formatsBytes(const FormatTable& formats) {
    FormatsBytes bytes{};
    auto out = bytes.begin();
    for (const ElementFormat& f : formats) {
        *out++ = f.bold;
        *out++ = f.italic;
        *out++ = f.underline;
        *out++ = f.reserved;
        const auto color = static_cast<std::uint32_t>(f.color);
        for (int shift = 0; shift < 32; shift += 8)
            *out++ = static_cast<std::uint8_t>(color >> shift);
    }
    return bytes;
}

FormatTable formatsFromBytes(std::span<const std::uint8_t, formatsByteCount> bytes) {
    FormatTable formats{};
    auto in = bytes.begin();
    for (ElementFormat& f : formats) {
        f.bold = *in++;
        f.italic = *in++;
        f.underline = *in++;
        f.reserved = *in++;
        std::uint32_t color = 0;
        // Each byte is widened to 32 unsigned bits before the shift, so that the top byte does not
        // land in an int's sign bit.
        for (int shift = 0; shift < 32; shift += 8)
            color |= std::uint32_t{*in++} << shift;
        f.color = static_cast<TColor>(color);
    }
    return formats;
}

} // namespace tintwell

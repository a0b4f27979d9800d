#include "Formats.h"

namespace tintwell {

FormatTable Formats = defaultFormats;

FormatsBytes readFormatsBytes() {
    FormatsBytes bytes{};
    auto out = bytes.begin();
    for (const ElementFormat& f : Formats) {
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

void writeFormatsBytes(std::span<const std::uint8_t, formatsByteCount> bytes) {
    auto in = bytes.begin();
    for (ElementFormat& f : Formats) {
        f.bold = *in++;
        f.italic = *in++;
        f.underline = *in++;
        f.reserved = *in++;
        std::uint32_t color = 0;
        for (int shift = 0; shift < 32; shift += 8)
            color |= std::uint32_t{*in++} << shift;
        f.color = static_cast<TColor>(color);
    }
}

} // namespace tintwell

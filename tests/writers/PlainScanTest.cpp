#include "core/PlainScan.h"

#include <gtest/gtest.h>
#include <string>

namespace tintwell {
namespace {

PlainScan scanStoppingAt(std::string_view ascii) {
    PlainScan::ByteTable asIs{};
    for (std::size_t b = 0; b < 0x80; ++b)
        asIs[b] = ascii.find(static_cast<char>(b)) == std::string_view::npos;
    PlainScan scan;
    scan.prepare(asIs);
    return scan;
}

// The first byte to treat is found wherever it lies, also when more such bytes follow the
// end of the piece in readable memory, which must not count; with one to six ASCII stops (the
// sixteen-byte search, made for each count) and with too many for it (byte by byte).
TEST(PlainScan, FindsTheFirstByteToTreatAtEveryOffsetAndNeverPassesTheEnd) {
    for (const std::string_view stops :
         {"&", "\r\n", "&<>", "<>&\t", "\\{}\r\n", "\\{}\r\n\t", "&<>\r\n\t\"'"}) {
        const PlainScan scan = scanStoppingAt(stops);
        const std::string treat = std::string(stops) + "\x80\xC3\xFF";
        for (std::size_t length = 0; length < 40; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::string text(length, 'x');
                for (std::size_t i = 0; i < length; ++i)
                    text[i] = "int x = a + b; // ok"[i % 20];
                if (at < length) text[at] = treat[at % treat.size()];
                text += "ok" + std::string(20, stops[0]); // readable, but past the piece
                const char* begin = text.data();
                const char* found = scan.find(begin, begin + length, begin + text.size());
                EXPECT_EQ(found - begin, static_cast<std::ptrdiff_t>(at))
                    << "stops " << stops << ", length " << length << ", at " << at;
            }
        }
    }
}

} // namespace
} // namespace tintwell

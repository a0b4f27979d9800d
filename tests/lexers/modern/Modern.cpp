// A C++23 unit of the kind people paste today.
#include <cstdint>
#include <string_view>
#define KILO(x) ((x) * 1'000)

namespace geo {

template <typename T>
concept Scalar = std::is_arithmetic_v<T> && requires(T a) { a + a; };

struct [[nodiscard]] Distance final {
    double metres = 0.0;
    constexpr auto operator<=>(const Distance&) const noexcept = default;
};

consteval Distance operator""_km(long double v) { return {static_cast<double>(v) * 1e3}; }

inline constexpr std::uint32_t mask = 0b1010'1010u | 0xFF'FFu;
inline constexpr double half = 0x1.8p-1 + .5f + 1.5e-3;
inline constinit thread_local int counter = 0;

auto greet(std::u8string_view who) -> std::u8string {
    static_assert(sizeof(char8_t) == 1, "char8_t is one byte");
    auto text = u8"caf\u00e9 " + std::u8string(who);
    const char32_t star = U'*';
    const wchar_t* wide = L"wide\tline\n";
    return text;//no space before this comment
}

const char* pattern = R"re(\d+("x")\s*)re";
const char* json = R"(
{"k": "v"} // not a comment
)";

Task<int> fetch() { co_return co_await next(); }

int main() {
    if (auto [a, b] = split("x,y"); a and not b) return -1;
    return mask == 0 ? 0 : counter;
}

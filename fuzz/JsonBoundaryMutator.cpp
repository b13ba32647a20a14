// libFuzzer's custom mutator for the JSON decoders: now and then one number of the input becomes a
// boundary value (the int and int64 limits and their neighbours, 0, -1, a huge double, an integral
// float), which byte mutation almost never produces; otherwise libFuzzer's own mutation runs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr std::string_view kBoundaries[] = {
    "0",
    "-1",
    "1",
    "-2147483648",
    "2147483647",
    "2147483648",
    "-2147483649",
    "4294967295",
    "4294967296",
    "-9223372036854775808",
    "9223372036854775807",
    "9223372036854775808",
    "18446744073709551615",
    "1e308",
    "-1e308",
    "30.0",
    "0.5",
    "1e-30",
};

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool IsWordChar(std::uint8_t c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// The [begin, end) ranges of the number tokens of a JSON text, also inside escaped JSON strings: an
// optional minus, digits, an optional fraction and exponent, not glued to a word.
std::vector<std::pair<std::size_t, std::size_t>> Numbers(const std::uint8_t* data, std::size_t size) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t i = 0;
    while (i < size) {
        const std::size_t start = i;
        std::size_t j = i;
        if (data[j] == '-') ++j;
        if (j >= size || !IsDigit(data[j]) || (start > 0 && (IsWordChar(data[start - 1]) || data[start - 1] == '.'))) {
            ++i;
            continue;
        }
        while (j < size && IsDigit(data[j])) ++j;
        if (j + 1 < size && data[j] == '.' && IsDigit(data[j + 1])) {
            ++j;
            while (j < size && IsDigit(data[j])) ++j;
        }
        if (j < size && (data[j] == 'e' || data[j] == 'E')) {
            std::size_t k = j + 1;
            if (k < size && (data[k] == '+' || data[k] == '-')) ++k;
            if (k < size && IsDigit(data[k])) {
                while (k < size && IsDigit(data[k])) ++k;
                j = k;
            }
        }
        if (j < size && IsWordChar(data[j])) {  // part of a word such as "stage03x"
            i = j;
            continue;
        }
        out.emplace_back(start, j);
        i = j;
    }
    return out;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    if (random() % 4 == 0) {
        const auto numbers = Numbers(data, size);
        if (!numbers.empty()) {
            const auto [begin, end] = numbers[random() % numbers.size()];
            const std::string_view value = kBoundaries[random() % std::size(kBoundaries)];
            const std::size_t newSize = size - (end - begin) + value.size();
            if (newSize <= maxSize) {
                std::memmove(data + begin + value.size(), data + end, size - end);
                std::memcpy(data + begin, value.data(), value.size());
                return newSize;
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

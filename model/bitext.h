#pragma once
// Every caption and message exists in English and Turkish.

#include <cstdint>
#include <string>
#include <string_view>

namespace ladder {

enum class Language : std::int32_t { English = 0, Turkish = 1 };

// A text in both languages (UTF-8).
struct BiText {
    std::string en;
    std::string tr;

    const std::string& in(Language lang) const { return lang == Language::English ? en : tr; }
    bool empty() const { return en.empty() && tr.empty(); }

    // The same text in both languages (file names, numbers, element names).
    static BiText same(std::string_view s) { return {std::string(s), std::string(s)}; }

    BiText& operator+=(const BiText& o) {
        en += o.en;
        tr += o.tr;
        return *this;
    }
    friend BiText operator+(BiText a, const BiText& b) { return a += b; }
    bool operator==(const BiText&) const = default;
};

} // namespace ladder

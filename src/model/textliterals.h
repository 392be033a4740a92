#pragma once

#include <QStringView>

#include <cstddef>

namespace model::literals {

/// u"Message sender"_sv: a text constant whose length is known when compiling. Comparing
/// a QString with it checks the lengths first and then the characters, where a bare u""
/// literal is measured anew at every comparison; the load passes compare types millions
/// of times.
constexpr QStringView operator""_sv(const char16_t *text, std::size_t length) noexcept
{
    return QStringView(text, qsizetype(length));
}

} // namespace model::literals

/*
 * Turns text into numbers and truth values, with an empty optional for text that does not fit. The
 * QStringView overloads convert to UTF-8 and hand over to the byte versions, where ParseNumber
 * does the actual reading. Coordinates and whole numbers pass through roundedWithin, which adds
 * rounding and a range check.
 */
#include "diagramvalues.h"

#include "model/clocation.h"

#include <charconv>
#include <cmath>

namespace documents {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::optional<double> ParseNumber(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;
    const char *first = text.data() + begin;
    const char *last = text.data() + end;
    const bool negative = *first == '-';
    const char *digits = (*first == '-' || *first == '+') ? first + 1 : first;
    // Whole numbers, by far the usual case, without the floating-point parser.
    if (digits < last && last - digits <= 15) {
        long long value = 0;
        const char *p = digits;
        while (p < last && *p >= '0' && *p <= '9')
            value = value * 10 + (*p++ - '0');
        if (p == last)
            return double(negative ? -value : value);
    }
    // from_chars takes a leading minus but no plus.
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [stop, error] = std::from_chars(first, last, value);
    // Reading must reach the end, so "12px" fails; from_chars also accepts "inf" and "nan", which
    // isfinite turns away.
    if (error != std::errc() || stop != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(QStringView text)
{
    return ParseNumber(QByteArrayView(text.toUtf8()));
}

namespace {

std::optional<double> roundedWithin(QByteArrayView utf8, double lowest, double highest)
{
    const auto value = ParseNumber(utf8);
    if (!value)
        return std::nullopt;
    // Rounding precedes the range check: for a coordinate, 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and fails.
    const double rounded = model::roundHalfEven(*value);
    if (rounded < lowest || rounded > highest)
        return std::nullopt;
    return rounded;
}

} // namespace

std::optional<qint16> ParseCoordinate(QByteArrayView utf8)
{
    const auto value = roundedWithin(utf8, -32768.0, 32767.0);
    return value ? std::optional<qint16>(qint16(*value)) : std::nullopt;
}

std::optional<qint16> ParseCoordinate(QStringView text)
{
    return ParseCoordinate(QByteArrayView(text.toUtf8()));
}

std::optional<qint32> ParseWholeNumber(QByteArrayView utf8)
{
    const auto value = roundedWithin(utf8, -2147483648.0, 2147483647.0);
    return value ? std::optional<qint32>(qint32(*value)) : std::nullopt;
}

std::optional<qint32> ParseWholeNumber(QStringView text)
{
    return ParseWholeNumber(QByteArrayView(text.toUtf8()));
}

std::optional<bool> ParseTruthValue(QByteArrayView utf8)
{
    while (!utf8.isEmpty() && isSpace(utf8.front()))
        utf8 = utf8.sliced(1);
    while (!utf8.isEmpty() && isSpace(utf8.back()))
        utf8.chop(1);
    // The size is compared first because a view need not end in a null byte.
    if (utf8.size() == 4 && qstrnicmp(utf8.data(), "true", 4) == 0)
        return true;
    if (utf8.size() == 5 && qstrnicmp(utf8.data(), "false", 5) == 0)
        return false;
    // No rounding here, so "0.4" is true and "0.0" is false.
    if (const auto value = ParseNumber(utf8))
        return *value != 0;
    return std::nullopt;
}

std::optional<bool> ParseTruthValue(QStringView text)
{
    return ParseTruthValue(QByteArrayView(text.toUtf8()));
}

} // namespace documents

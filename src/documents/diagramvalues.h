#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace documents {

// The program's one reading of the numbers and truth values that documents, settings and
// node names hold. Surrounding blanks are ignored.

/// A finite decimal number ("12", "-0.5", "1e3"); nothing for any other text.
std::optional<double> ParseNumber(QByteArrayView utf8);
std::optional<double> ParseNumber(QStringView text);

/// A coordinate as a diagram document gives it: a number in the 16-bit range, fractions
/// rounded half to even; nothing for text that is not such a number.
std::optional<qint16> ParseCoordinate(QByteArrayView utf8);
std::optional<qint16> ParseCoordinate(QStringView text);

/// A 32-bit whole number, fractions rounded half to even; nothing when it does not fit.
std::optional<qint32> ParseWholeNumber(QByteArrayView utf8);
std::optional<qint32> ParseWholeNumber(QStringView text);

/// "True"/"False" in any letter case, or a number (non-zero is true); nothing otherwise.
std::optional<bool> ParseTruthValue(QByteArrayView utf8);
std::optional<bool> ParseTruthValue(QStringView text);

} // namespace documents

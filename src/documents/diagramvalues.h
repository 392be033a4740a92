#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace documents {

/// A coordinate as a diagram document gives it: a number in the 16-bit range, fractions
/// rounded half to even; nothing for text that is not such a number.
std::optional<qint16> ParseCoordinate(QByteArrayView utf8);
std::optional<qint16> ParseCoordinate(const QString &text);

/// A 32-bit whole number, fractions rounded half to even; nothing when it does not fit.
std::optional<qint32> ParseWholeNumber(QByteArrayView utf8);
std::optional<qint32> ParseWholeNumber(const QString &text);

/// "True"/"False" in any letter case, or a number (non-zero is true); nothing otherwise.
std::optional<bool> ParseNavigable(QByteArrayView utf8);
std::optional<bool> ParseNavigable(const QString &text);

} // namespace documents

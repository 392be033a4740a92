#pragma once

#include <QString>
#include <QtGlobal>

namespace model {

/// Tick count and random fractions for ids made at run time; tests inject a fixed source.
class IdSource
{
public:
    virtual ~IdSource() = default;
    /// Milliseconds since the program started.
    virtual quint32 tickCount() = 0;
    /// A number in [0, 1).
    virtual double randomFraction() = 0;

    /// The clock and random generator of the running program.
    static IdSource &system();
};

/// A fraction in [0, 1) written as ".ddddddd" (no leading zero, no trailing zeros but one digit).
QString fractionText(double fraction);
/// The same text written into `out` (room for 8 characters) without making a string; returns its length.
int fractionDigits(double fraction, char16_t *out);

} // namespace model

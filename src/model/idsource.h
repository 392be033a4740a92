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

/// A fraction in [0, 1) written as ".ddddddd" (no leading zero).
QString fractionText(double fraction);

} // namespace model

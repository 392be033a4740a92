#pragma once

#include <QStringList>

#include <algorithm>

/// Takes the options out of a bench program's arguments and gives the count of "--runs=N"
/// (at least 1; 3 when absent). What is left are the program's own arguments.
inline int TakeRunsArgument(QStringList &arguments)
{
    int runs = 3;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QStringLiteral("--runs=")))
            runs = std::max(1, argument.mid(7).toInt());
    }
    arguments.removeIf([](const QString &argument) { return argument.startsWith(QStringLiteral("--")); });
    return runs;
}

#pragma once

#include <QString>

namespace views {

/// Turns print text into Unicode braille (U+2800..U+28FF) with liblouis, using the table of
/// the program's language setting. Grade 1 is uncontracted braille; grade 2 is contracted
/// where the language has a contracted table, else the same as grade 1.
class BrailleTranslator
{
public:
    /// `language` is the language setting's name ("English", "Italian", "Dutch", "German"; the
    /// languages' own names "Italiano", "Nederlands", "Deutsch" are understood too). A language without a table, or a table liblouis cannot load, falls back to
    /// English; message() then says so.
    explicit BrailleTranslator(const QString &language, int grade = 1);

    /// The table list handed to liblouis, display table first ("unicode.dis,en-ueb-g1.ctb").
    const QString &tableList() const { return m_tableList; }
    /// Empty, or why another table than the language's is used.
    const QString &message() const { return m_message; }
    /// False when not even the English table could be loaded.
    bool isValid() const { return m_valid; }

    /// The braille of `text`; empty when the translation fails.
    QString translate(const QString &text) const;

    /// The translation table (without display table) for a language and grade; empty when
    /// the program has none for the language.
    static QString tableFor(const QString &language, int grade);

private:
    QString m_tableList;
    QString m_message;
    bool m_valid = false;
};

} // namespace views

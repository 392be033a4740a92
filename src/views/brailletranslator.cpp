#include "brailletranslator.h"

#include <liblouis/liblouis.h>

#include <vector>

namespace views {

namespace {

// Unicode braille out, whichever table translates: the same list `lou_translate` takes.
const QString kDisplayTable = QStringLiteral("unicode.dis");

bool tableLoads(const QString &tableList)
{
    // A missing table is reported to the user in our own words, not on the console.
    static const bool quiet = (lou_setLogLevel(LOU_LOG_FATAL), true);
    Q_UNUSED(quiet);
    return lou_getTable(tableList.toUtf8().constData()) != nullptr;
}

} // namespace

QString BrailleTranslator::tableFor(const QString &language, int grade)
{
    const bool contracted = grade >= 2;
    const QString name = language.trimmed().toLower();
    // The language setting's names, and each language's own name for itself.
    if (name == u"english")
        return contracted ? QStringLiteral("en-ueb-g2.ctb") : QStringLiteral("en-ueb-g1.ctb");
    if (name == u"german" || name == u"deutsch")
        return contracted ? QStringLiteral("de-g2.ctb") : QStringLiteral("de-g0.utb");
    // liblouis has no contracted Italian or Dutch table: both grades are uncontracted.
    if (name == u"italian" || name == u"italiano")
        return QStringLiteral("it-it-comp6.utb");
    if (name == u"dutch" || name == u"nederlands")
        return QStringLiteral("nl-NL-g0.utb");
    return QString();
}

BrailleTranslator::BrailleTranslator(const QString &language, int grade)
{
    const QString table = tableFor(language, grade);
    if (!table.isEmpty() && tableLoads(kDisplayTable + u',' + table)) {
        m_tableList = kDisplayTable + u',' + table;
        m_valid = true;
        return;
    }
    const QString english = tableFor(QStringLiteral("English"), grade);
    m_tableList = kDisplayTable + u',' + english;
    m_valid = tableLoads(m_tableList);
    m_message = table.isEmpty()
        ? QStringLiteral("There is no braille table for the language \"%1\"; the English table %2 is used.")
              .arg(language, english)
        : QStringLiteral("The braille table %1 could not be loaded; the English table %2 is used.").arg(table, english);
    if (!m_valid)
        m_message = QStringLiteral("The braille table %1 could not be loaded.").arg(english);
}

QString BrailleTranslator::translate(const QString &text) const
{
    if (!m_valid || text.isEmpty())
        return QString();
    static_assert(sizeof(widechar) == sizeof(char32_t), "liblouis built with 32-bit characters");
    std::u32string input = text.toStdU32String();
    int inputLength = int(input.size());
    // Contractions shorten, indicators lengthen: room for several cells per letter.
    std::vector<widechar> output(input.size() * 4 + 16);
    int outputLength = int(output.size());
    const QByteArray tables = m_tableList.toUtf8();
    const int done = lou_translateString(tables.constData(), reinterpret_cast<const widechar *>(input.data()),
                                         &inputLength, output.data(), &outputLength, nullptr, nullptr, 0);
    if (!done)
        return QString();
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(output.data()), outputLength);
}

} // namespace views

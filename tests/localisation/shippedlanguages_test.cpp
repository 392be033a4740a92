// The languages.xml shipped with the program loads completely in each of its languages.
#include "languagefixture.h"

#include "localisation/clanguage.h"

#include <QFontDatabase>

using localisation::cLanguage;
using namespace localisation::testing;

namespace {

TEST_F(LanguageTest, EveryShippedLanguageLoadsCompletely)
{
    // One object goes through all the languages in turn, so each load must also replace the table
    // left by the one before.
    cLanguage language(QStringLiteral(TALVORA_DATA_DIR));
    const struct
    {
        QString name;
        QString noConnections;
    } languages[] = {
        {QStringLiteral("English"), QStringLiteral("No connections")},
        {QStringLiteral("Italian"), QStringLiteral("Nessun collegamento")},
        {QStringLiteral("Dutch"), QStringLiteral("Geen verbindingen")},
        {QStringLiteral("German"), QStringLiteral("Keine Verbindungen")},
    };
    const bool dejaVuInstalled = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"));
    // "No connections" differs in each language and so proves which table is in force; the window
    // title and the charset are the same in all four.
    for (const auto &expected : languages) {
        // A true result means that the section was read to its end with a usable font and charset,
        // so a repeated key or an item without a key in the shipped file fails here.
        EXPECT_TRUE(language.LoadLanguage(expected.name)) << language.errorString().toStdString();
        EXPECT_EQ(language.language(), expected.name);
        EXPECT_EQ(language.GetText(QStringLiteral("No connections")), expected.noConnections);
        EXPECT_EQ(language.GetText(QStringLiteral("frmMain")), QStringLiteral("Talvora"));
        EXPECT_EQ(language.fontCharset(), 0);
        // Where the font is missing, the family depends on the desktop, so there is no fixed name
        // to compare.
        if (dejaVuInstalled) {
            EXPECT_EQ(language.fontName(), QStringLiteral("DejaVu Sans"));
        }
    }
}

} // namespace

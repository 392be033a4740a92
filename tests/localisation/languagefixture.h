/*
 * Builds languages.xml content from key and caption pairs and gives each test its own application
 * folder and settings store. Text runs from the section builders through LanguagesFile and
 * writeLanguages into the folder that a test hands to cLanguage. The settings are redirected in
 * SetUp, before a test body can store or read a language.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace localisation::testing {

using Items = std::vector<std::pair<QString, QString>>;

/// One <language> element; `attributes` is written as it is, so a test can leave out or
/// spoil the font and charset.
inline QByteArray Section(const QString &attributes, const Items &items)
{
    QString xml = QStringLiteral("  <language %1>\n").arg(attributes);
    for (const auto &[key, text] : items)
        xml += QStringLiteral("    <item key=\"%1\">%2</item>\n").arg(key.toHtmlEscaped(), text.toHtmlEscaped());
    xml += QStringLiteral("  </language>\n");
    return xml.toUtf8();
}

inline QByteArray NamedSection(const QString &name, const Items &items)
{
    // Font and charset are both given, because a section that lacks either does not load
    // completely.
    return Section(QStringLiteral("name=\"%1\" font=\"DejaVu Sans\" charset=\"0\"").arg(name.toHtmlEscaped()),
                   items);
}

inline QByteArray LanguagesFile(const QByteArray &sections)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<languages>\n" + sections + "</languages>\n";
}

/// An application folder and a settings store of the test's own.
class LanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without its folders.
        ASSERT_TRUE(m_applicationFolder.isValid());
        ASSERT_TRUE(m_settingsFolder.isValid());
        // The path applies to the whole process and to QSettings objects made afterwards, so it
        // has to be set before settings() is called.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
    }

    QString applicationFolder() const { return m_applicationFolder.path(); }

    void writeLanguages(const QByteArray &contents) const
    {
        // The file is flushed and closed on return, so a cLanguage made next reads the full
        // contents.
        QFile file(m_applicationFolder.filePath(QStringLiteral("languages.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    void removeLanguages() const { QFile::remove(m_applicationFolder.filePath(QStringLiteral("languages.xml"))); }

    static QSettings settings()
    {
        // Returned as a temporary, since QSettings cannot be copied. Its destruction writes
        // pending changes, so a stored value is on disk once the calling statement ends.
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Talvora"),
                         QStringLiteral("Talvora"));
    }
    static void storeLanguage(const QString &name) { settings().setValue(QStringLiteral("User Settings/Language"), name); }
    static QVariant storedLanguage() { return settings().value(QStringLiteral("User Settings/Language")); }

private:
    QTemporaryDir m_applicationFolder;
    QTemporaryDir m_settingsFolder;
};

} // namespace localisation::testing

#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QWidget;

namespace localisation {

/// The language tables: loads one language section of "languages.xml", puts its captions
/// and font on the loaded windows and answers GetText for messages built at run time.
/// Windows are keyed by their objectName, controls by their "tag" property, messages by
/// their English text.
class cLanguage
{
public:
    /// Reads the language stored in the user's settings (default "English") and loads it
    /// from `applicationFolder` + "/languages.xml".
    explicit cLanguage(const QString &applicationFolder);
    /// Stores the language in force in the user's settings.
    ~cLanguage();
    cLanguage(const cLanguage &) = delete;
    cLanguage &operator=(const cLanguage &) = delete;

    /// The translation of `key`, or `key` itself when the language has no such entry.
    QString GetText(const QString &key) const;

    /// The name of the language in force, for instance "English".
    QString language() const { return m_language; }
    /// Loads `newLanguage` (LoadLanguage).
    void setLanguage(const QString &newLanguage);

    /// Loads the section `name` (or "English" when the file has none of that name) and
    /// applies it to every loaded window. Stops at the first failure and keeps what was
    /// done up to there; false then, with the reason in errorString().
    bool LoadLanguage(const QString &name);

    /// Puts the text table's captions, the font and the character set on one window.
    /// Does nothing while the table does not hold a completely loaded section: an empty or
    /// half-read table would only blank the window's captions.
    void UpdateLanguage(QWidget *form) const;

    /// Appends the caption keys of `form` and its tagged controls, with their present
    /// captions, to "allforms.txt" in the application folder: the raw material for a
    /// new language section. False with errorString() when the file cannot be written.
    bool RegisterForm(QWidget *form);

    /// Writes the language in force to the user's settings.
    void StoreLanguage() const;

    QString fontName() const { return m_fontName; }
    qint16 fontCharset() const { return m_fontCharset; }
    /// Why the last LoadLanguage or RegisterForm stopped; empty after a complete one.
    QString errorString() const { return m_errorString; }

    /// The windows that exist now: every window whose objectName begins with "frm".
    static QList<QWidget *> LoadedWindows();

private:
    bool fail(const QString &reason);

    QString m_applicationFolder;
    QString m_language;
    QHash<QString, QString> m_texts;
    QString m_fontName;
    qint16 m_fontCharset = 0;
    bool m_sectionComplete = false;
    QString m_errorString;
};

} // namespace localisation

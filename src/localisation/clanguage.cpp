/*
 * Loads the texts of one language from languages.xml and applies them to the open windows. The
 * chosen language comes from the user's settings when the object is built and is written back when
 * it is destroyed. LoadLanguage() fills the text table, the font and the charset, and
 * UpdateLanguage() then gives them to a window and its tagged controls. RegisterForm() goes the
 * other way and appends a form's present captions to a text file, in the item form that
 * LoadLanguage() reads. Failures leave their reason in m_errorString.
 */
#include "localisation/clanguage.h"

#include "documents/xmldocument.h"
#include "localisation/taggedcontrols.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>
#include <QWidget>

#include <vector>

namespace localisation {

namespace {

const QString English = QStringLiteral("English");
const QString SettingsGroup = QStringLiteral("User Settings");
const QString SettingsKey = QStringLiteral("Language");

QString settingsName()
{
    // Serves as both organisation and application name, so that reading and storing open the same
    // settings file.
    return QStringLiteral("Talvora");
}

// Windows, option buttons and the rest only need a family: every font is Unicode here.
void setFontFamily(QWidget *widget, const QString &family)
{
    // Starts from the widget's own font, so size and weight stay as they are.
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
}

bool hasWidgets()
{
    // Also false when there is no application object at all, or only one without widgets, as in a
    // console program.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// The section is chosen by comparing names here rather than by an XPath built from the
// name: a stored name holding a quote must not be able to change the query.
documents::XmlNode sectionNamed(const std::vector<documents::XmlNode> &sections, const QString &name)
{
    for (const documents::XmlNode &section : sections) {
        bool present = false;
        const QString sectionName = section.attribute("name", &present);
        // A section without a name attribute must not match an empty name, hence the test of
        // `present`.
        if (present && sectionName == name)
            return section;
    }
    return documents::XmlNode();
}

} // namespace

cLanguage::cLanguage(const QString &applicationFolder)
    : m_applicationFolder(applicationFolder)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, settingsName(), settingsName());
    settings.beginGroup(SettingsGroup);
    m_language = settings.value(SettingsKey, English).toString();
    settings.endGroup();
    LoadLanguage(m_language);
}

cLanguage::~cLanguage()
{
    // Stores the language in use, not the one asked for: after a fallback this is English. If the
    // file could not be read at startup, the name from the settings is written back unchanged.
    StoreLanguage();
}

void cLanguage::StoreLanguage() const
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, settingsName(), settingsName());
    settings.beginGroup(SettingsGroup);
    settings.setValue(SettingsKey, m_language);
    settings.endGroup();
}

QString cLanguage::GetText(const QString &key) const
{
    // A key without a text is returned itself, so the caller still has something to show.
    return m_texts.value(key, key);
}

void cLanguage::setLanguage(const QString &newLanguage)
{
    LoadLanguage(newLanguage);
}

bool cLanguage::fail(const QString &reason)
{
    m_errorString = reason;
    return false;
}

// Works in steps, and how far it gets decides what a failure leaves behind. Without a root element
// the previous language, texts and font remain in force. After that point the old texts are gone,
// and m_sectionComplete stays false until the whole section has been read, which keeps
// UpdateLanguage() from touching any window.
bool cLanguage::LoadLanguage(const QString &name)
{
    m_errorString.clear();
    const QString path = m_applicationFolder + QStringLiteral("/languages.xml");
    const QString shownPath = QDir::toNativeSeparators(path);

    QString error;
    const documents::XmlDocument document = documents::XmlDocument::load(path, &error);
    const documents::XmlNode root = document.documentElement();
    if (root.isNull())
        return fail(error.isEmpty() ? shownPath + QStringLiteral(": no root element") : error);

    const std::vector<documents::XmlNode> sections = root.childElements("language");
    // An unknown name falls back to English, so the null check below fails only when the file has
    // no English section either. The constructor passes m_language itself as `name`, so `name` may
    // change with this assignment and must not be used after it as the language asked for.
    m_language = sectionNamed(sections, name).isNull() ? English : name;
    m_texts.clear();
    m_sectionComplete = false;

    const documents::XmlNode section = sectionNamed(sections, m_language);
    if (section.isNull())
        return fail(QStringLiteral("%1: no language \"%2\"").arg(shownPath, m_language));

    const std::vector<documents::XmlNode> items = section.childElements("item");
    for (const documents::XmlNode &item : items) {
        bool hasKey = false;
        const QString key = item.attribute("key", &hasKey);
        if (!hasKey)
            return fail(QStringLiteral("%1: an item of \"%2\" has no key").arg(shownPath, m_language));
        // A repeated key is an error, as one of its two texts would otherwise be lost unnoticed.
        if (m_texts.contains(key))
            return fail(QStringLiteral("%1: key \"%2\" repeated in \"%3\"").arg(shownPath, key, m_language));
        m_texts.insert(key, item.text());
    }

    bool hasFont = false;
    const QString font = section.attribute("font", &hasFont);
    if (!hasFont)
        return fail(QStringLiteral("%1: \"%2\" names no font").arg(shownPath, m_language));
    m_fontName = font;
    bool hasCharset = false;
    const QString charsetText = section.attribute("charset", &hasCharset);
    bool isNumber = false;
    // toShort() also refuses numbers outside 16 bits: "204" is accepted, while "40000" and "abc"
    // both end in the error below.
    const qint16 charset = charsetText.toShort(&isNumber);
    if (!hasCharset || !isNumber)
        return fail(QStringLiteral("%1: \"%2\" has no numeric charset").arg(shownPath, m_language));
    m_fontCharset = charset;
    m_sectionComplete = true;

    // The font database and the windows need a GUI application. Without widgets the texts alone
    // are enough, and the load counts as successful.
    if (!hasWidgets())
        return true;
    // Replaces a font that is not installed with the system's general one, before any window is
    // given the name.
    if (!QFontDatabase::families().contains(m_fontName))
        m_fontName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QList<QWidget *> windows = LoadedWindows();
    for (QWidget *window : windows)
        UpdateLanguage(window);
    return true;
}

void cLanguage::UpdateLanguage(QWidget *form) const
{
    if (!form || !m_sectionComplete)
        return;
    // The title is filed under the window's object name, the same key RegisterForm() writes. A
    // missing key gives an empty title, unlike GetText(), which would return the key.
    form->setWindowTitle(m_texts.value(form->objectName()));
    if (!m_fontName.isEmpty())
        setFontFamily(form, m_fontName);

    const QList<TaggedControl> controls = FindTaggedControls(form);
    for (const TaggedControl &control : controls) {
        if (control.bearsCaption)
            SetCaption(control.control, m_texts.value(control.tag));
        auto *widget = qobject_cast<QWidget *>(control.control);
        // Menu items and other objects that are not widgets take a caption only; font and charset
        // are set on widgets.
        if (control.isMenuItem || !widget)
            continue;
        if (!m_fontName.isEmpty())
            setFontFamily(widget, m_fontName);
        // The charset has no effect on the font here; it is only attached to the widget as a
        // property.
        widget->setProperty(CharsetProperty, m_fontCharset);
    }
}

bool cLanguage::RegisterForm(QWidget *form)
{
    m_errorString.clear();
    // No form means nothing to write, which is not an error.
    if (!form)
        return true;
    QByteArray lines;
    // Escaped so that the lines can be pasted into languages.xml as they are.
    const auto addLine = [&lines](const QString &key, const QString &caption) {
        lines += (QStringLiteral("\t\t<item what=\"Caption\" key=\"") + key.toHtmlEscaped()
                  + QStringLiteral("\">") + caption.toHtmlEscaped() + QStringLiteral("</item>\r\n"))
                     .toUtf8();
    };
    addLine(form->objectName(), form->windowTitle());
    const QList<TaggedControl> controls = FindTaggedControls(form);
    for (const TaggedControl &control : controls) {
        if (control.bearsCaption)
            addLine(control.tag, CaptionOf(control.control));
    }

    const QString path = m_applicationFolder + QStringLiteral("/allforms.txt");
    QByteArray contents;
    QFile existing(path);
    // The old contents are read in full because QSaveFile replaces the whole file rather than
    // appending to it. A file that does not exist yet counts as empty.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return fail(QDir::toNativeSeparators(path) + QStringLiteral(": ") + existing.errorString());
        contents = existing.readAll();
        existing.close();
    }
    contents += lines;
    QSaveFile file(path);
    // The old file is replaced only by commit(), so a failed or short write leaves it as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit())
        return fail(QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString());
    return true;
}

QList<QWidget *> cLanguage::LoadedWindows()
{
    QList<QWidget *> windows;
    if (!hasWidgets())
        return windows;
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevel) {
        // Menus are top-level widgets in Qt too, so they are left out; of the rest, only object
        // names starting with "frm" count as windows to translate.
        if (!qobject_cast<QMenu *>(widget) && widget->objectName().startsWith(QStringLiteral("frm")))
            windows.append(widget);
    }
    return windows;
}

} // namespace localisation

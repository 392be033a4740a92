#include "app/diagramsession.h"

#include "analysis/loaddiagram.h"
#include "analysis/outline.h"
#include "documents/xmldocument.h"
#include "model/idsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

int diagramKindOf(const documents::XmlNode &documentElement)
{
    const documents::XmlNode typeElement = documentElement.firstChildElement("type");
    const QString declared = typeElement.isNull() ? documentElement.attribute("type") : typeElement.text();
    if (declared == u"uml")
        return model::UmlDiagram;
    if (declared == u"BoxAndPointer")
        return model::BoxAndPointerDiagram;
    return model::OtherDiagram;
}

} // namespace

void DiagramSession::showEntry(int index, const QString &caption)
{
    while (m_bookmarkCaptions.size() <= index)
        m_bookmarkCaptions.append(QString());
    m_bookmarkCaptions[index] = caption;
}

bool DiagramSession::open(const QString &path, const Options &options, QString *error)
{
    Q_UNUSED(options);
    m_state.reset();
    m_bookmarkCaptions.clear();

    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(nativePath(path),
                                              QFileInfo::exists(path) ? file.errorString()
                                                                      : QStringLiteral("no such file"));
        return false;
    }
    const QByteArray text = file.readAll();
    file.close();
    if (text.contains("\r\n<!DOCTYPE diagram SYSTEM \"ostra.dtd\">")
        || text.contains("\r\n<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">")) {
        *error = QStringLiteral("%1: a recognition tool's output needs converting, which this build cannot do yet")
                     .arg(nativePath(path));
        return false;
    }

    QString parseError;
    documents::XmlDocument document = documents::XmlDocument::load(path, &parseError);
    if (document.isNull()) {
        *error = parseError;
        return false;
    }
    const documents::XmlNode documentElement = document.documentElement();
    bool hasVersion = false;
    const QString version = documentElement.attribute("languageVersion", &hasVersion);
    if (documentElement.name() != u"diagram" || (hasVersion && version != u"1000")) {
        *error = QStringLiteral("%1: this file needs converting, which this build cannot do yet").arg(nativePath(path));
        return false;
    }

    m_state.diagramKind = diagramKindOf(documentElement);
    const model::NodePointer root = analysis::LoadDiagram(document, m_state, *this, model::IdSource::system());
    m_state.rootNode = root;
    m_state.rootID = root->id();
    m_state.currentNode = root;
    return true;
}

QString DiagramSession::outline() const
{
    if (!m_state.rootNode)
        return QString();
    return analysis::BuildContents(*m_state.rootNode, m_state.nodeIndex).text;
}

bool DiagramSession::save(const QString &path, QString *error) const
{
    *error = QStringLiteral("%1: saving is not available in this build yet").arg(nativePath(path));
    return false;
}

} // namespace app

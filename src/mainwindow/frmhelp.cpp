#include "frmhelp.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace mainwindow {

namespace {

// The manual is plain 8-bit text: UTF-8 when it decodes as such, otherwise Latin-1.
QString decodeManual(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

frmHelp::frmHelp(const QString &manualPath, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Ostra Help"));
    m_txtHelp = new QPlainTextEdit(this);
    m_txtHelp->setObjectName(QStringLiteral("txtHelp"));
    m_txtHelp->setReadOnly(true);
    m_txtHelp->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtHelp->setAccessibleName(QStringLiteral("Help"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_txtHelp);
    // 4680 x 3195 twips at design, wide enough here to read the manual's lines.
    resize(520, 400);

    QFile manual(manualPath);
    if (manual.open(QIODevice::ReadOnly))
        m_txtHelp->setPlainText(decodeManual(manual.readAll()));
}

void frmHelp::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window, as it does every other window of the program.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace mainwindow

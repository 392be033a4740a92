// The main window's boxes, top to bottom, each under the label whose access key reaches it.
#include "frmmain.h"

#include "nodelistwidget.h"

#include "localisation/taggedcontrols.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace mainwindow {

namespace {

// Design sizes are in twips; 15 twips make a pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

QPlainTextEdit *makeTextBox(QWidget *parent, const QString &name, int heightTwips, bool readOnly)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFixedHeight(heightTwips / kTwipsPerPixel);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setReadOnly(readOnly);
    if (readOnly) {
        // A read-only box still takes a caret, so a screen reader user can read it line by line.
        box->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    }
    box->setEnabled(false);
    return box;
}

} // namespace

QLabel *frmMain::addLabel(const QString &name, const QString &caption)
{
    auto *label = new QLabel(caption, centralWidget());
    localisation::tagControl(label, QStringLiteral("frmMain"), name);
    m_labels.append(label);
    return label;
}

void frmMain::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);

    QLabel *lblNodeList = addLabel(QStringLiteral("lblNodeList"), QStringLiteral("Current &node"));
    auto *lstNodes = new NodeListWidget(central);
    lstNodes->setObjectName(QStringLiteral("lstNodes"));
    // One row high: the current node shows, its siblings are reached with Up and Down.
    lstNodes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstNodes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstNodes->setUniformItemSizes(true);
    lstNodes->addItem(QStringLiteral("Xg"));
    lstNodes->setFixedHeight(lstNodes->sizeHintForRow(0) + 2 * lstNodes->frameWidth());
    lstNodes->clear();
    lstNodes->setEnabled(false);

    QLabel *lblNodeInfo = addLabel(QStringLiteral("lblNodeInfo"), QStringLiteral("Node &Info"));
    QPlainTextEdit *txtNodeInfo = makeTextBox(central, QStringLiteral("txtNodeInfo"), 1695, true);

    QLabel *lblConnections = addLabel(QStringLiteral("lblConnections"), QStringLiteral("&Connections"));
    auto *lstConnections = new QListWidget(central);
    localisation::tagControl(lstConnections, QStringLiteral("frmMain"), QStringLiteral("lstConnections"));
    lstConnections->setFixedHeight(1230 / kTwipsPerPixel);
    lstConnections->setUniformItemSizes(true);
    lstConnections->setEnabled(false);

    QLabel *lblConnectionInfo = addLabel(QStringLiteral("lblConnectionInfo"), QStringLiteral("Connec&tion Info"));
    QPlainTextEdit *txtConnectionInfo = makeTextBox(central, QStringLiteral("txtConnectionInfo"), 1695, true);

    QLabel *lblAnnotation = addLabel(QStringLiteral("lblAnnotation"), QStringLiteral("&Annotation"));
    QPlainTextEdit *txtAnnotation = makeTextBox(central, QStringLiteral("txtAnnotation"), 855, false);
    txtAnnotation->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QLabel *lblJoystick = addLabel(QStringLiteral("lblJoystick"), QStringLiteral("&Joystick"));
    auto *txtJoystick = new QLineEdit(central);
    txtJoystick->setObjectName(QStringLiteral("txtJoystick"));
    txtJoystick->setReadOnly(true);
    txtJoystick->setEnabled(false);

    const QList<QPair<QLabel *, QWidget *>> rows = {
        {lblNodeList, lstNodes},         {lblNodeInfo, txtNodeInfo},
        {lblConnections, lstConnections}, {lblConnectionInfo, txtConnectionInfo},
        {lblAnnotation, txtAnnotation},   {lblJoystick, txtJoystick},
    };
    QWidget *previous = nullptr;
    for (const auto &[label, box] : rows) {
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addSpacing(6);
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    layout->addStretch(1);

    m_controls.window = this;
    m_controls.lstNodes = lstNodes;
    m_controls.txtNodeInfo = txtNodeInfo;
    m_controls.lstConnections = lstConnections;
    m_controls.txtConnectionInfo = txtConnectionInfo;
    m_controls.txtAnnotation = txtAnnotation;
    m_controls.txtJoystick = txtJoystick;
}

void frmMain::nameBoxesFromLabels()
{
    // Qt does not name a list after its buddy label, so every box is named explicitly with its
    // label's text, access-key marker removed; this follows the language in force.
    for (QLabel *label : std::as_const(m_labels)) {
        if (QWidget *box = label->buddy())
            box->setAccessibleName(localisation::withoutAccessKey(label->text()));
    }
}

} // namespace mainwindow

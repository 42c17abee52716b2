/*
 * Builds the one-line prompt and turns each way of leaving it into an answer in Tag. OK stores the
 * trimmed text. Cancel, Esc, Alt+F4 and closing all run cmdCancel_Click, which clears it. Both
 * buttons hide the form rather than destroy it.
 */
#include "ui/frmGetFileName.h"

#include "util/TextHelpers.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

frmGetFileName::frmGetFileName(QWidget* owner) : DialogForm(owner, QStringLiteral("frmGetFileName"))
{
    lblGet = new QLabel(this);
    lblGet->setObjectName(QStringLiteral("lblGet"));
    lblGet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(lblGet, 330, 420, 915, 270);

    txtGet = new QLineEdit(this);
    txtGet->setObjectName(QStringLiteral("txtGet"));
    txtGet->setFont(SansFont(9));
    placeTwips(txtGet, 1380, 360, 2265, 330);

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so Enter answers with the typed text.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    placeTwips(cmdOK, 900, 945, 1050, 315);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setToolTip(QStringLiteral(" Cancel  (Esc) "));
    placeTwips(cmdCancel, 2160, 945, 1050, 315);

    setOuterSizeTwips(4110, 1365);
    Tag.clear();

    connect(cmdOK, &QPushButton::clicked, this, &frmGetFileName::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGetFileName::cmdCancel_Click);
}

void frmGetFileName::cmdOK_Click()
{
    // Tag is what ShowDialog returns once the form has run.
    Tag = TrimSpaces(txtGet->text());
    hide();
}

void frmGetFileName::cmdCancel_Click()
{
    Tag.clear();
    hide();
}

void frmGetFileName::showEvent(QShowEvent* event)
{
    DialogForm::showEvent(event);
    // Focus and select-all happen on each show, so typing replaces any preset text.
    txtGet->setFocus();
    txtGet->selectAll();
}

void frmGetFileName::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        event->accept(); // swallowed: the prompt is cancelled instead
        cmdCancel_Click();
        return;
    }
    DialogForm::keyPressEvent(event);
}

void frmGetFileName::closeEvent(QCloseEvent* event)
{
    // A hidden form has already answered, and closing it then must not clear the OK text.
    if (isVisible())
        cmdCancel_Click();
    event->accept();
}

void frmGetFileName::reject()
{
    cmdCancel_Click(); // Esc
}

} // namespace qv

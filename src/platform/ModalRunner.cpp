/*
 * Runs boxes and dialogs in their own event loops. The answer is the "answerCode" property of the
 * clicked button, or else of the escape button, or else 0.
 */
#include "platform/ModalRunner.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>

namespace qv {

namespace {

int codeOf(QAbstractButton* button)
{
    return button ? button->property("answerCode").toInt() : 0;
}

} // namespace

int ExecModalRunner::runMessageBox(QMessageBox& box, const MsgBoxRequest&)
{
    box.exec();
    const int code = codeOf(box.clickedButton());
    return code ? code : codeOf(box.escapeButton());
}

void ExecModalRunner::runDialog(QDialog& form)
{
    form.exec();
}

} // namespace qv

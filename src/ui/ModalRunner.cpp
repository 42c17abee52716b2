/*
 * Provides two ways to run modal windows: one waits in Qt's own event loops, and one answers from
 * queued scripts. instance() returns the installed runner or, when none is set, a function-local
 * ExecModalRunner. Both map a box's clicked button to a code through its "answerCode" property,
 * using the escape button when nothing was clicked. The scripted runner records each request and
 * dialog name and consumes scripts first in, first out.
 */
#include "ui/ModalRunner.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>

namespace qv {

namespace {

ModalRunner* g_runner = nullptr;

int codeOf(QAbstractButton* button)
{
    // A missing button, or one without the property, yields 0.
    return button ? button->property("answerCode").toInt() : 0;
}

} // namespace

ModalRunner& ModalRunner::instance()
{
    static ExecModalRunner real;
    return g_runner ? *g_runner : real;
}

void ModalRunner::setInstance(ModalRunner* runner)
{
    g_runner = runner;
}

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

void ScriptedModalRunner::answerNextBox(int code)
{
    m_boxScripts.append([code](QMessageBox&, const MsgBoxRequest&) { return code; });
}

void ScriptedModalRunner::answerNextBox(BoxScript script)
{
    m_boxScripts.append(std::move(script));
}

void ScriptedModalRunner::onNextDialog(DialogScript script)
{
    m_dialogScripts.append(std::move(script));
}

int ScriptedModalRunner::runMessageBox(QMessageBox& box, const MsgBoxRequest& request)
{
    boxes.append(request);
    if (m_boxScripts.isEmpty()) {
        ++unscripted;
        return codeOf(box.escapeButton());
    }
    const BoxScript script = m_boxScripts.takeFirst();
    return script(box, request);
}

void ScriptedModalRunner::runDialog(QDialog& form)
{
    dialogs.append(form.objectName());
    if (m_dialogScripts.isEmpty()) {
        ++unscripted;
        form.close();
        return;
    }
    const DialogScript script = m_dialogScripts.takeFirst();
    form.show(); // shown, but not modal: the script stands in for the user
    script(form);
}

} // namespace qv

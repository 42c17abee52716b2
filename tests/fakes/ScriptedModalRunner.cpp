/*
 * Boxes and dialogs each have their own queue of scripts, taken first-in, first-out. Each request
 * is recorded in `boxes` or `dialogs` before any script is looked up, so a test sees even
 * unscripted ones. When a queue is empty, a default answer is used and `unscripted` is
 * incremented.
 */
#include "fakes/ScriptedModalRunner.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>

namespace qv {

namespace {

int codeOf(QAbstractButton* button)
{
    // The answer is the button's "answerCode" property. A null button, or one without that
    // property, gives 0.
    return button ? button->property("answerCode").toInt() : 0;
}

} // namespace

void ScriptedModalRunner::answerNextBox(int code)
{
    // This fixed answer ignores the box and the request.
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
        // A box without an escape button also yields 0.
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
        // Closed without a script, so nothing on the form is changed.
        form.close();
        return;
    }
    const DialogScript script = m_dialogScripts.takeFirst();
    form.show(); // shown, but not modal: the script stands in for the user
    script(form);
}

} // namespace qv

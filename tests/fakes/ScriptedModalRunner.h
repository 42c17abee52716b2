#pragma once

#include "platform/ModalRunner.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace qv {

// Answers boxes and operates dialogs from a script, recording what was shown.
// A box without a scripted answer gets its escape answer, a dialog without a
// script is closed; both are counted as unscripted.
class ScriptedModalRunner : public ModalRunner {
public:
    using BoxScript = std::function<int(QMessageBox&, const MsgBoxRequest&)>;
    using DialogScript = std::function<void(QDialog&)>;

    void answerNextBox(int code);
    void answerNextBox(BoxScript script);
    void onNextDialog(DialogScript script);

    int runMessageBox(QMessageBox& box, const MsgBoxRequest& request) override;
    void runDialog(QDialog& form) override;

    QList<MsgBoxRequest> boxes; // every box shown, in order
    QStringList dialogs;        // object names of the dialogs shown, in order
    int unscripted = 0;
    bool pendingScripts() const { return !m_boxScripts.isEmpty() || !m_dialogScripts.isEmpty(); }

private:
    QList<BoxScript> m_boxScripts;
    QList<DialogScript> m_dialogScripts;
};

} // namespace qv

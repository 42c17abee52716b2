#pragma once

#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QMessageBox;

namespace qv {

// What a message box asks: its text, button flags and title.
struct MsgBoxRequest {
    QString text;
    int flags = 0;
    QString title;
};

// Button codes of message boxes.
enum MsgBoxAnswer { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Runs the program's modal windows. The real runner waits for the user;
// tests swap in a scripted one so that nothing ever waits.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;

    // Shows a prepared box and returns the code of the button chosen.
    virtual int runMessageBox(QMessageBox& box, const MsgBoxRequest& request) = 0;
    // Shows a dialog modally; returns when the dialog has hidden itself.
    virtual void runDialog(QDialog& form) = 0;

    static ModalRunner& instance();
    static void setInstance(ModalRunner* runner); // nullptr restores the real one
};

// Waits in the boxes' and dialogs' own event loops.
class ExecModalRunner : public ModalRunner {
public:
    int runMessageBox(QMessageBox& box, const MsgBoxRequest& request) override;
    void runDialog(QDialog& form) override;
};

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

// Installs a scripted runner for the lifetime of the object.
class ScopedScriptedRunner : public ScriptedModalRunner {
public:
    ScopedScriptedRunner() { ModalRunner::setInstance(this); }
    ~ScopedScriptedRunner() override { ModalRunner::setInstance(nullptr); }
};

} // namespace qv

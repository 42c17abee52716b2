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
// tests use a scripted one so that nothing ever waits.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;

    // Shows a prepared box and returns the code of the button chosen.
    virtual int runMessageBox(QMessageBox& box, const MsgBoxRequest& request) = 0;
    // Shows a dialog modally; returns when the dialog has hidden itself.
    virtual void runDialog(QDialog& form) = 0;
};

// Waits in the boxes' and dialogs' own event loops.
class ExecModalRunner : public ModalRunner {
public:
    int runMessageBox(QMessageBox& box, const MsgBoxRequest& request) override;
    void runDialog(QDialog& form) override;
};

} // namespace qv

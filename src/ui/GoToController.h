#pragma once

#include <QObject>

namespace qv {

class Session;
class UserDialogs;
class frmMain;

// Tools > Go To: asks for a record number and moves the cursor there.
class GoToController : public QObject {
    Q_OBJECT
public:
    GoToController(Session& session, UserDialogs& dialogs, frmMain& view);

    void mnuToolsGoTo_Click();
    // The record the user asked for; `current` when the prompt was left
    // without a usable number.
    qint64 PromptGoToRecord(qint64 current, qint64 last);
    void MoveToRecord(qint64 record, bool booResetSearch, bool booFocusSearch);

private:
    Session& m_session;
    UserDialogs& m_dialogs;
    frmMain& m_view;
};

} // namespace qv

#pragma once

#include "ui/DialogForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qv {

// The tip box: the tip, a check box to hide it in future, and "OK". Every
// way of closing it counts as "OK".
class frmMsgTip : public DialogForm {
    Q_OBJECT
public:
    frmMsgTip(QWidget* owner, int tipNumber, const QString& text, const QString& caption,
              int boxHeight);

    QLabel* lblTip = nullptr;
    QCheckBox* chkStopMsg = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

} // namespace qv

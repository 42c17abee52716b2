#pragma once

#include "ui/DialogForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

// The one-line text prompt. Its answer is the trimmed text on "OK" and the
// empty text on every other way out.
class frmGetFileName : public DialogForm {
    Q_OBJECT
public:
    explicit frmGetFileName(QWidget* owner);

    QLabel* lblGet = nullptr;
    QLineEdit* txtGet = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

} // namespace qv

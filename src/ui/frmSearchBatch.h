#pragma once

#include "ui/DialogForm.h"

#include <QDoubleSpinBox>

#include <optional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

// A seconds box that takes only whole half seconds: other numbers are
// incomplete while typed and go to the nearest half second when left.
class HalfSecondSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit HalfSecondSpinBox(QWidget* parent);
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

// The batch's two values as the dialog answers them.
struct BatchChoice {
    int records = 0;
    double pauseSeconds = 0;
    bool operator==(const BatchChoice&) const = default;
};
// The dialog's answer: "records;seconds" on OK.
QString batchChoiceTag(const BatchChoice& choice);
// Nothing for a cancelled dialog or a tag that is not one.
std::optional<BatchChoice> parseBatchChoiceTag(const QString& tag);

// Tools > Search Next Batch: how many records to open, and the pause
// between them. Its answer (`Tag`) is empty unless OK was pressed.
class frmSearchBatch : public DialogForm {
    Q_OBJECT
public:
    frmSearchBatch(QWidget* owner, const BatchChoice& current, const QString& appTitle);

    QLabel* lblRecords = nullptr;
    QSpinBox* spnRecords = nullptr;
    QLabel* lblPause = nullptr;
    HalfSecondSpinBox* spnPause = nullptr;
    QLabel* lblSeconds = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

} // namespace qv

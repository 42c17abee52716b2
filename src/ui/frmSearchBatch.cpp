/*
 * Builds the dialog that asks how many records to open next and how long to pause between them,
 * and turns the answer into a text tag. The pause box accepts only whole steps of kBatchPauseStep:
 * typing any other number leaves the input incomplete, and leaving the box rounds it. OK writes
 * "records;pause" into Tag and hides the form. Cancel, Esc and closing the window clear Tag
 * instead. parseBatchChoiceTag reads such a tag back and rejects empty or out-of-range ones.
 */
#include "ui/frmSearchBatch.h"

#include "options/BatchSettings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

#include <cmath>

namespace qv {

namespace {

// Divides by the step and accepts a quotient within 1e-9 of a whole number, so floating error
// passes: with a 0.5 step, 1.5 gives 3 (accepted) and 1.3 gives 2.6 (refused).
bool wholeHalves(double value)
{
    const double halves = value / kBatchPauseStep;
    return std::abs(halves - std::round(halves)) < 1e-9;
}

QLabel* fieldLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

HalfSecondSpinBox::HalfSecondSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setDecimals(1);
    setRange(0.0, kBatchPauseMax);
    setSingleStep(kBatchPauseStep);
}

// Only turns Acceptable into Intermediate, so an off-step number can still be typed, and the box
// calls fixup on it when left.
QValidator::State HalfSecondSpinBox::validate(QString& input, int& pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    if (state == QValidator::Acceptable && !wholeHalves(valueFromText(input)))
        return QValidator::Intermediate;
    return state;
}

void HalfSecondSpinBox::fixup(QString& input) const
{
    bool ok = false;
    // Reads with the box's own locale, the same one textFromValue writes with. Unparsable text is
    // left to the base fixup.
    const double value = locale().toDouble(input.trimmed(), &ok);
    if (!ok)
        return QDoubleSpinBox::fixup(input);
    // Rounds to the nearest step, then clamps: with a 0.5 step, 1.3 becomes round(2.6) × 0.5 =
    // 1.5, and -0.3 rounds to -0.5 and clamps to 0.
    const double rounded =
        std::clamp(std::round(value / kBatchPauseStep) * kBatchPauseStep, 0.0, kBatchPauseMax);
    input = textFromValue(rounded);
}

QString batchChoiceTag(const BatchChoice& choice)
{
    return QString::number(choice.records) + u';' + batchPauseText(choice.pauseSeconds);
}

// An empty Tag splits into one part and yields nothing. The negated range test also rejects NaN,
// because every comparison with NaN is false. The pause is not checked against the step.
std::optional<BatchChoice> parseBatchChoiceTag(const QString& tag)
{
    const QStringList parts = tag.split(u';');
    if (parts.size() != 2)
        return std::nullopt;
    bool recordsOk = false;
    bool pauseOk = false;
    const int records = parts[0].toInt(&recordsOk);
    const double pause = parts[1].toDouble(&pauseOk);
    if (!recordsOk || !pauseOk || records < kBatchRecordsMin || records > kBatchRecordsMax ||
        !(pause >= 0.0 && pause <= kBatchPauseMax))
        return std::nullopt;
    return BatchChoice{records, pause};
}

frmSearchBatch::frmSearchBatch(QWidget* owner, const BatchChoice& current, const QString& appTitle)
    : DialogForm(owner, QStringLiteral("frmSearchBatch"))
{
    setWindowTitle(appTitle + QStringLiteral(" - Search Next Batch"));

    lblRecords = fieldLabel(this, "lblRecords", QStringLiteral("Records:"));
    placeTwips(lblRecords, 120, 240, 1815, 285);
    spnRecords = new QSpinBox(this);
    spnRecords->setObjectName(QStringLiteral("spnRecords"));
    // The range is set before the value, so a current value inside [kBatchRecordsMin,
    // kBatchRecordsMax] is not clamped by the spin box's default range.
    spnRecords->setRange(kBatchRecordsMin, kBatchRecordsMax);
    spnRecords->setValue(current.records);
    spnRecords->setToolTip(QStringLiteral(" Records to open, from the next one on "));
    placeTwips(spnRecords, 2055, 225, 900, 315);

    lblPause = fieldLabel(this, "lblPause", QStringLiteral("Pause between them:"));
    placeTwips(lblPause, 120, 705, 1815, 285);
    spnPause = new HalfSecondSpinBox(this);
    spnPause->setObjectName(QStringLiteral("spnPause"));
    spnPause->setValue(current.pauseSeconds);
    spnPause->setToolTip(QStringLiteral(" Seconds between two records, in steps of 0.5 "));
    placeTwips(spnPause, 2055, 690, 900, 315);
    lblSeconds = new QLabel(QStringLiteral("seconds"), this);
    lblSeconds->setObjectName(QStringLiteral("lblSeconds"));
    placeTwips(lblSeconds, 3045, 705, 900, 285);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    placeTwips(cmdOK, 1200, 1290, 1215, 345);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setToolTip(QStringLiteral(" Cancel  (Esc) "));
    placeTwips(cmdCancel, 2535, 1290, 1215, 345);

    setClientSizeTwips(4110, 1875);
    // With Tag empty from the start, a dialog dismissed without OK answers nothing.
    Tag.clear();

    connect(cmdOK, &QPushButton::clicked, this, &frmSearchBatch::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearchBatch::cmdCancel_Click);
}

void frmSearchBatch::cmdOK_Click()
{
    // A number still being typed counts as the boxes show it once left.
    spnRecords->interpretText();
    spnPause->interpretText();
    // The form hides rather than closes, so Tag stays readable after OK.
    Tag = batchChoiceTag({spnRecords->value(), spnPause->value()});
    hide();
}

void frmSearchBatch::cmdCancel_Click()
{
    Tag.clear();
    hide();
}

void frmSearchBatch::closeEvent(QCloseEvent* event)
{
    // After OK the form is already hidden, so a later close skips cancel and keeps the OK answer.
    if (isVisible())
        cmdCancel_Click();
    event->accept();
}

void frmSearchBatch::reject()
{
    // Goes through cancel instead of the base reject, so Esc clears Tag and hides just as Cancel
    // does.
    cmdCancel_Click(); // Esc
}

} // namespace qv

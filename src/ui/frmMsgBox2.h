#pragma once

#include "ui/DialogForm.h"

#include <QDateTime>

class QLabel;
class QPushButton;
class QTimer;

namespace qv {

class Clock;
class UrlOpener;

// What the About box and the splash show.
struct AboutTexts {
    QString product;   // name and version
    QString copyright; // the copyright line
    QString webSite;   // the maker's host, shown as a link
};

// The About box (mode "A", modal, with "OK") and the splash (mode "S": no
// title bar, no button, closes itself once three whole seconds have passed
// since `started`). The mode stays in `Tag`.
class frmMsgBox2 : public DialogForm {
    Q_OBJECT
public:
    frmMsgBox2(QWidget* owner, const QString& mode, const AboutTexts& texts, UrlOpener& urls,
               Clock& clock, const QDateTime& started);

    QWidget* Picture1_1 = nullptr;
    QLabel* lblProduct = nullptr;
    QWidget* Picture1_2 = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblWebSite = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* tmrUnload = nullptr;

    bool isSplash() const;

    void tmrUnload_Timer();
    void lblWebSite_Click();
    // Every way of closing: hides the form; the splash also goes away.
    void CloseForm();

signals:
    // The splash closed itself on its timer.
    void splashExpired();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLinkColour(const QColor& colour);

    UrlOpener& m_urls;
    Clock& m_clock;
    QDateTime m_started;
    QString m_webSite;
};

// Whole seconds from `from` to `to`, counted as second boundaries passed:
// negative when the clock went back.
qint64 WholeSecondsBetween(const QDateTime& from, const QDateTime& to);

} // namespace qv

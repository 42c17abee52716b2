/*
 * Builds one form that is either the About box or the self-closing splash, chosen by the mode
 * string kept in Tag. The constructor lays out fixed panels, labels, a link label and an OK
 * button. For the splash it also starts a 100 ms timer whose handler closes the form once
 * WholeSecondsBetween the start time and the injected clock reaches three. The web-site label is
 * watched through an event filter, which colours it on hover and opens the link on a left click.
 * Every close path funnels into CloseForm, which stops the timer, hides the form, and deletes it
 * only when it is the splash.
 */
#include "ui/frmMsgBox2.h"

#include "platform/Clock.h"
#include "platform/UrlOpener.h"
#include "ui/WebLinks.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace qv {

namespace {

// Designed client width and height of the About box, in twips.
constexpr int kClientWidth = 5895;
constexpr int kClientHeight = 3090;
// Twips taken off the splash's outer height after it loses its title bar.
constexpr int kSplashShorter = 250;
// Whole seconds the splash stays up, checked in tmrUnload_Timer.
constexpr qint64 kSplashSeconds = 3;
// Idle and hover colours of the link text.
const QColor kLinkColour(0, 0, 255);
const QColor kLinkHoverColour(255, 0, 0);

// A plain child filled with one colour; without autoFillBackground the Window role set in its
// palette would not be painted.
QWidget* colourPanel(QWidget* parent, const char* name, const QColor& colour)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

// Plain-text format, so text containing markup characters is shown as typed rather than rendered
// as rich text.
QLabel* textLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// Fractions are dropped on each side before subtracting, so the result counts second boundaries:
// from 10.9 s to 11.1 s gives 11 - 10 = 1.
qint64 WholeSecondsBetween(const QDateTime& from, const QDateTime& to)
{
    return to.toSecsSinceEpoch() - from.toSecsSinceEpoch();
}

frmMsgBox2::frmMsgBox2(QWidget* owner, const QString& mode, const AboutTexts& texts,
                       UrlOpener& urls, Clock& clock, const QDateTime& started)
    : DialogForm(owner, QStringLiteral("frmMsgBox2")), m_urls(urls), m_clock(clock),
      m_started(started), m_webSite(texts.webSite)
{
    // Tag must be set before isSplash is called, since every later choice between splash and About
    // box reads it.
    Tag = mode;
    const bool splash = isSplash();
    // No system menu or close button; the splash has no title bar either,
    // and no task-bar entry without an owner.
    Qt::WindowFlags flags = (splash ? Qt::Tool : Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint |
                            Qt::CustomizeWindowHint;
    if (!splash)
        flags |= Qt::WindowTitleHint;
    setWindowFlags(flags);
    // Mouse tracking makes mouseMoveEvent run without a pressed button, so moving over the form
    // off the link can reset the link colour.
    setMouseTracking(true);
    // The designed size is the client area of the About box; the splash
    // loses its title bar and is then made a little lower.
    setClientSizeTwips(kClientWidth, kClientHeight);
    if (splash)
        setOuterSizeTwips(outerWidthTwips(), outerHeightTwips() - kSplashShorter, false);

    Picture1_1 = colourPanel(this, "Picture1_1", QColor(128, 128, 255));
    placeTwips(Picture1_1, 0, 0, 345, 3270);

    lblProduct = textLabel(this, "lblProduct", texts.product);
    lblProduct->setFont(SansFont(9.75));
    placeTwips(lblProduct, 705, 270, 4800, 285);

    Picture1_2 = colourPanel(this, "Picture1_2", QColor(0, 0, 192));
    placeTwips(Picture1_2, 705, 570, 4800, 30);

    lblCopyright = textLabel(this, "lblCopyright", texts.copyright);
    placeTwips(lblCopyright, 705, 660, 4800, 225);
    // Called after placement, once the label has its designed width.
    ShrinkFontToFit(lblCopyright, texts.copyright);

    lblWebSite = textLabel(this, "lblWebSite", texts.webSite);
    QFont link = SansFont(8.25);
    link.setUnderline(true);
    lblWebSite->setFont(link);
    lblWebSite->setAlignment(Qt::AlignCenter);
    lblWebSite->setCursor(Qt::PointingHandCursor);
    // The label is made exactly as wide as its text, so the rectangle tested for clicks in
    // eventFilter covers only the host name.
    lblWebSite->adjustSize();
    // At its designed place, unless a long host would run off the form.
    lblWebSite->move(qMax(0, qMin(px(2550), width() - lblWebSite->width())), px(945));
    // Without this filter eventFilter never sees the label's hover or clicks, and the label would
    // not act as a link.
    lblWebSite->installEventFilter(this);
    setLinkColour(kLinkColour);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    placeTwips(cmdOK, 2430, 2715, 1050, 315);
    // OK goes straight to CloseForm; on the splash the button is hidden.
    connect(cmdOK, &QPushButton::clicked, this, &frmMsgBox2::CloseForm);

    tmrUnload = new QTimer(this);
    tmrUnload->setObjectName(QStringLiteral("tmrUnload"));
    // Polled every 100 ms instead of firing once after three seconds, because expiry is judged
    // against the injected clock and the given start time, not against when the timer started.
    tmrUnload->setInterval(100);
    connect(tmrUnload, &QTimer::timeout, this, &frmMsgBox2::tmrUnload_Timer);

    // Only the splash runs the timer; the About box waits for the user.
    if (splash) {
        tmrUnload->start();
        cmdOK->setVisible(false);
    }
}

bool frmMsgBox2::isSplash() const
{
    // Only the exact string "S" selects the splash; any other mode gives the About box.
    return Tag == QLatin1String("S");
}

void frmMsgBox2::tmrUnload_Timer()
{
    // Example: started at 12:00:00.8 and now 12:00:03.1 gives 3 - 0 = 3, so the splash closes. A
    // negative value from a clock set back also closes it instead of waiting.
    const qint64 seconds = WholeSecondsBetween(m_started, m_clock.now());
    if (seconds >= 0 && seconds < kSplashSeconds)
        return;
    // Stopped before the signal, so the expiry is reported once even though CloseForm stops the
    // timer again.
    tmrUnload->stop();
    emit splashExpired();
    CloseForm();
}

void frmMsgBox2::lblWebSite_Click()
{
    // Opens the address derived from the host given at construction, then closes the form in
    // either mode.
    m_urls.open(WebSiteLinkAddress(m_webSite));
    CloseForm();
}

void frmMsgBox2::CloseForm()
{
    // Stopping the timer here means a splash closed some other way can no longer emit
    // splashExpired.
    tmrUnload->stop();
    hide();
    if (isSplash())
        deleteLater(); // the About box is deleted by the dialog service
}

void frmMsgBox2::keyPressEvent(QKeyEvent* event)
{
    // Only Shift, Ctrl and Alt are compared, so keypad or other modifier bits do not prevent a
    // match.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Escape closes only while the timer is idle, that is the About box; a running splash ignores
    // it.
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        event->accept();
        if (!tmrUnload->isActive())
            CloseForm();
        return;
    }
    // Alt+F4 closes in either mode, including a running splash.
    if (event->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
        event->accept();
        CloseForm();
        return;
    }
    DialogForm::keyPressEvent(event);
}

// The close is accepted and CloseForm still runs, so the timer stops and a splash is deleted as on
// every other close path.
void frmMsgBox2::closeEvent(QCloseEvent* event)
{
    event->accept();
    CloseForm();
}

// Applies the same rule as Escape: ignored while the splash timer runs.
void frmMsgBox2::reject()
{
    if (!tmrUnload->isActive())
        CloseForm();
}

// Focus goes to OK so Enter closes the About box; the splash's hidden button gets no focus.
void frmMsgBox2::showEvent(QShowEvent* event)
{
    DialogForm::showEvent(event);
    if (!isSplash())
        cmdOK->setFocus();
}

// Mouse events over the label go to the label, so a move seen here is off the link and puts back
// its idle colour.
void frmMsgBox2::mouseMoveEvent(QMouseEvent* event)
{
    setLinkColour(kLinkColour);
    DialogForm::mouseMoveEvent(event);
}

// Hover colours follow Enter and Leave. A click counts only when the left button is released
// inside the label, so pressing and dragging off cancels it. Other events and other watched
// objects fall through to the base class.
bool frmMsgBox2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblWebSite) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            setLinkColour(kLinkHoverColour);
        } else if (event->type() == QEvent::Leave) {
            setLinkColour(kLinkColour);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                lblWebSite->rect().contains(mouse->position().toPoint())) {
                lblWebSite_Click();
                return true;
            }
        }
    }
    return DialogForm::eventFilter(watched, event);
}

// Only the label's own palette changes, so the rest of the form keeps its colours.
void frmMsgBox2::setLinkColour(const QColor& colour)
{
    QPalette palette = lblWebSite->palette();
    palette.setColor(QPalette::WindowText, colour);
    lblWebSite->setPalette(palette);
}

} // namespace qv

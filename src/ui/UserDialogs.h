#pragma once

#include "app/WindowGeometry.h"
#include "platform/ModalRunner.h"
#include "ui/DialogForm.h"

#include <QString>

#include <memory>

class QWidget;

namespace qv {

class Session;
struct Platform;

// What the boxes and dialogs need of the main window.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual QWidget* hostWidget() = 0;
    virtual void udmTimersEnabled(bool on) = 0;
    // The window's topmost state as the window itself reports it.
    virtual bool hostTopmost() = 0;
    virtual void setHostTopmost(bool on) = 0;
    virtual TwipRect hostOuterRect() = 0;
};

// Message-box button flags.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbYesNo = 4;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbSetForeground = 65536;

// The program's message boxes, dialogs and tips. They count their nesting in
// the session, so that the rest of the program knows when it is busy.
class UserDialogs {
public:
    UserDialogs(Session& session, Platform& platform);

    // The main window, once it exists; boxes open over it.
    void setHost(DialogHost* host) { m_host = host; }
    DialogHost* host() const { return m_host; }

    // The platform's message box without an icon. The main window is disabled
    // and the program marked busy while the outermost box is open.
    int ShowMsgBox(const QString& text, int flags, const QString& title);

    // Shows one of the program's dialogs modally, placed as asked, with the
    // timers paused while the outermost dialog is open; returns the dialog's
    // answer (`Tag`) and deletes it.
    QString ShowDialog(std::unique_ptr<DialogForm>& form, bool centerOverMain, bool centerOnScreen,
                       bool topmost);

    // Shows a numbered tip unless tips are off or the user asked not to see it.
    void ShowMsgTip(int tipNumber, const QString& text, const QString& titleArgument, int boxHeight,
                    bool centerOnScreen, bool topmost);

private:
    Session& m_session;
    Platform& m_platform;
    DialogHost* m_host = nullptr;
};

// Whether a window of this name exists (case-insensitive).
bool IsFormLoaded(const QString& name);

// Shown text: a carriage return, alone or before a line feed, is a line break.
QString DisplayText(const QString& text);

} // namespace qv

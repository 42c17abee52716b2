#pragma once

#include <QString>

#include <functional>

namespace qv {

// What a hot-key press needs of the main window.
struct HotKeyPressHooks {
    std::function<void(bool on)> udmTimersEnabled;
    // The busy flags: a message box or a dialog of the program is open.
    std::function<bool()> msgBoxShowing;
    std::function<bool()> dialogShowing;
    // A message box: text, button flags, title; returns the button code.
    std::function<int(const QString& text, int flags, const QString& title)> ShowMsgBox;
    // One Search / Search Next step.
    std::function<void()> RunSearch;
};

// Runs the search for a pressed hot key, or, while one of the program's
// boxes or dialogs is open, says once that the key is suspended.
class HotKeyPress {
public:
    // `appName` goes into the notice, `appTitle` with five blanks is its title.
    HotKeyPress(QString appName, QString appTitle, HotKeyPressHooks hooks);

    void udmProcessHotKey(const QString& strHotKeyDesc);

    QString noticeText() const;
    QString noticeTitle() const { return m_appTitle + QStringLiteral("     "); }

private:
    void search();

    QString m_appName;
    QString m_appTitle;
    HotKeyPressHooks m_hooks;
    bool m_noticeOpen = false;
    int m_depth = 0; // presses being handled, one inside another's box
};

} // namespace qv

/*
 * Handles one hot-key press with the timers switched off for its duration. A press that comes
 * while a message box or dialog is open shows a suspension notice, at most one at a time. Any
 * other press whose description is the Search key runs one search, and that search's exceptions
 * are swallowed. The depth count keeps a press arriving inside the notice's box from switching the
 * timers back on early.
 */
#include "options/HotKeyPress.h"

#include "options/HotKeys.h"

namespace qv {

HotKeyPress::HotKeyPress(QString appName, QString appTitle, HotKeyPressHooks hooks)
    : m_appName(std::move(appName)), m_appTitle(std::move(appTitle)), m_hooks(std::move(hooks))
{
}

QString HotKeyPress::noticeText() const
{
    return QStringLiteral("This Hot Key is temporarily suspended when ") + m_appName +
           QStringLiteral(" has a message box or a dialog box displayed.");
}

void HotKeyPress::udmProcessHotKey(const QString& strHotKeyDesc)
{
    auto busy = [this] {
        return (m_hooks.msgBoxShowing && m_hooks.msgBoxShowing()) ||
               (m_hooks.dialogShowing && m_hooks.dialogShowing());
    };
    if (m_hooks.udmTimersEnabled)
        m_hooks.udmTimersEnabled(false);
    ++m_depth;
    // The timers come back when the outermost press is done, and not while
    // a dialog keeps them off.
    struct Restore {
        HotKeyPress& press;
        ~Restore()
        {
            if (--press.m_depth == 0 && press.m_hooks.udmTimersEnabled &&
                !(press.m_hooks.dialogShowing && press.m_hooks.dialogShowing()))
                press.m_hooks.udmTimersEnabled(true);
        }
    } restore{*this};

    if (busy()) {
        if (m_noticeOpen || !m_hooks.ShowMsgBox)
            return;
        // The flag stops presses made while this box is up from opening another one. The Closed
        // guard clears it when ShowMsgBox returns or throws.
        m_noticeOpen = true;
        struct Closed {
            bool& open;
            ~Closed() { open = false; }
        } closed{m_noticeOpen};
        m_hooks.ShowMsgBox(noticeText(), 0, noticeTitle());
        return;
    }
    // The comparison is upper-cased, so "hotkey_search" also runs the search.
    if (strHotKeyDesc.toUpper() == QLatin1String(HotKeys::kSearchKey))
        search();
}

void HotKeyPress::search()
{
    if (!m_hooks.RunSearch)
        return;
    try {
        m_hooks.RunSearch();
    } catch (...) { // a failed hot-key search ends quietly
    }
}

} // namespace qv

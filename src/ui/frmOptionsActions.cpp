/*
 * Moves option values between the controls and OptionsCommands, and handles the dialog's buttons
 * and keys. udmOptions picks the direction of the transfer. controlsToOptions copies the current
 * options and overwrites only what the form shows. OK and Apply pass the controls to apply under
 * an hourglass, Reset asks first and then loads the defaults, and the other close paths hide
 * without applying. The event filter on the tab-chain controls previews Alt+F4 and Ctrl+Tab, makes
 * Space pick the blank modifier, takes list keys in the key box on release, and resets text fields
 * on Shift+click.
 */
#include "ui/frmOptions.h"

#include "ui/ComboLists.h"
#include "ui/HourGlass.h"
#include "ui/UserDialogs.h"
#include "ui/VirtualKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>

namespace qv {

namespace {

// Only these modifiers are compared, so keypad and other flags do not count.
constexpr Qt::KeyboardModifiers kShiftCtrlAlt =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The item data of the selected entry, or `code` when none is selected.
int selectedCode(const QComboBox& combo, int code)
{
    // currentIndex is -1 with no selection, and the caller's code is then kept.
    return combo.currentIndex() >= 0 ? combo.currentData().toInt() : code;
}

// Gives -1 when Shift, Ctrl or Alt is held, when the key has no virtual-key code (0), or when no
// entry's item data matches the code.
int keyBoxIndex(const QComboBox& combo, const QKeyEvent& event)
{
    if (event.modifiers() & kShiftCtrlAlt)
        return -1;
    const int vk = VirtualKeyOf(event.key(), event.modifiers());
    return vk ? FindListIndex(combo, vk, ListMatch::ItemData) : -1;
}

} // namespace

void frmOptions::udmOptions(OptionsMode mode)
{
    // UpdateOptions starts from the stored options, so fields the form does not show are carried
    // over.
    if (mode == OptionsMode::LoadAndOrRefresh)
        loadControls(m_commands.options());
    else
        m_commands.updateOptions(controlsToOptions(m_commands.options()));
}

void frmOptions::loadControls(const clsOptions& options)
{
    chkSplashScreen->setChecked(options.booSplashScreen);
    chkHotKeySearch->setChecked(options.booHotKeySearch);
    chkLowerCase->setChecked(options.booLowerCase);
    chkRemoveWords->setChecked(options.booRemoveWords);
    cboHotKeyModSearch->setCurrentIndex(
        FindListIndex(*cboHotKeyModSearch, options.intHotKeyModSearch, ListMatch::ItemData));
    cboHotKeyKeySearch->setCurrentIndex(
        FindListIndex(*cboHotKeyKeySearch, options.intHotKeyKeySearch, ListMatch::ItemData));
    txtDefaultURL->setText(options.strDefaultURL);
    txtRemoveWords->setText(options.strRemoveWords);
    // Called directly because setChecked fires toggled only on a change; this keeps the enabled
    // state of the hot-key boxes right when the value stays the same.
    chkHotKeySearch_Click();
}

clsOptions frmOptions::controlsToOptions(const clsOptions& current) const
{
    // Starting from the copy keeps every field the form does not show.
    clsOptions o = current;
    o.booSplashScreen = chkSplashScreen->isChecked();
    o.booHotKeySearch = chkHotKeySearch->isChecked();
    o.intHotKeyModSearch = selectedCode(*cboHotKeyModSearch, current.intHotKeyModSearch);
    o.intHotKeyKeySearch = selectedCode(*cboHotKeyKeySearch, current.intHotKeyKeySearch);
    o.strDefaultURL = txtDefaultURL->text();
    o.booLowerCase = chkLowerCase->isChecked();
    o.booRemoveWords = chkRemoveWords->isChecked();
    o.strRemoveWords = txtRemoveWords->text();
    return o;
}

void frmOptions::chkHotKeySearch_Click()
{
    const bool on = chkHotKeySearch->isChecked();
    cboHotKeyModSearch->setEnabled(on);
    cboHotKeyKeySearch->setEnabled(on);
}

void frmOptions::applySequence()
{
    m_commands.apply(controlsToOptions(m_commands.options()));
}

void frmOptions::cmdApply_Click()
{
    // HourGlass lasts until the end of the scope, so the wait covers the whole apply.
    HourGlass wait;
    applySequence();
}

void frmOptions::cmdOK_Click()
{
    {
        // The inner block ends the hourglass before the form hides.
        HourGlass wait;
        applySequence();
    }
    hide();
}

void frmOptions::cmdCancel_Click()
{
    hide();
}

void frmOptions::cmdReset_Click()
{
    // Paragraphs of the question are separated by two carriage returns.
    const QString cr2 = QStringLiteral("\r\r");
    const QString question =
        QStringLiteral("Reset all Options to default ?") + cr2 +
        QStringLiteral("The default options will be Applied automatically.") + cr2 +
        QStringLiteral("Note:  This operation will not effect any settings changed outside of "
                       "the Options dialog box.");
    // Any answer other than OK leaves the options untouched.
    if (m_dialogs.ShowMsgBox(question, vbOKCancel + vbDefaultButton2,
                             m_appTitle + QStringLiteral(" - Options")) != vbOK)
        return;
    {
        HourGlass wait;
        // The defaults are set in the commands object and then loaded into the controls.
        m_commands.resetToDefaults();
        udmOptions(OptionsMode::LoadAndOrRefresh);
    }
    // Repainted before applyHotKey, so the reloaded controls show while it runs.
    repaint();
    m_commands.applyHotKey();
}

bool frmOptions::previewKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & kShiftCtrlAlt;
    // The filter sees Alt+F4 before the focused control does, and treats it as Cancel.
    if (event->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
        event->accept();
        cmdCancel_Click();
        return true;
    }
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        // The next or the previous tab, round; the key goes on.
        const bool back = event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        const int count = tabOptions->count();
        const int current = selectedTab() - 1;
        // Example with two tabs: from tab 1, forward gives (0 + 1) % 2 + 1 = 2; from tab 2,
        // forward gives (1 + 1) % 2 + 1 = 1, and back adds count - 1 instead.
        selectTab((current + (back ? count - 1 : 1)) % count + 1);
    }
    return false;
}

bool frmOptions::keyBoxRelease(QKeyEvent* event)
{
    // Runs on release: the key box changes only when the released key matches an entry.
    const int index = keyBoxIndex(*cboHotKeyKeySearch, *event);
    if (index < 0)
        return false;
    cboHotKeyKeySearch->setCurrentIndex(index);
    return true;
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (previewKey(key))
            return true;
        if (watched == cboHotKeyModSearch && key->key() == Qt::Key_Space &&
            !(key->modifiers() & kShiftCtrlAlt)) {
            // Qt opens the list on Space; here it selects the blank entry,
            // as typing does for the other entries.
            const int index = NextListIndexStartingWith(*cboHotKeyModSearch, QStringLiteral(" "));
            if (index >= 0)
                cboHotKeyModSearch->setCurrentIndex(index);
            // Space is consumed even when no blank entry exists, so the list never opens on it.
            return true;
        }
        // A key of the list is taken on its release, not moved through.
        return watched == cboHotKeyKeySearch && keyBoxIndex(*cboHotKeyKeySearch, *key) >= 0;
    }
    case QEvent::KeyRelease:
        return watched == cboHotKeyKeySearch && keyBoxRelease(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left click with exactly Shift resets a field. The release is not consumed, so the
        // field still handles it.
        if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::ShiftModifier)
            return false;
        if (watched == txtDefaultURL)
            txtDefaultURL->setText(defaultSearchUrl());
        else if (watched == txtRemoveWords)
            txtRemoveWords->setText(defaultRemoveWords());
        return false;
    }
    default:
        return DialogForm::eventFilter(watched, event);
    }
}

void frmOptions::keyPressEvent(QKeyEvent* event)
{
    // The controls' keys were seen on their way in; these reach the form
    // without passing a control.
    if (!m_tabOrder.contains(focusWidget()) && previewKey(event))
        return;
    DialogForm::keyPressEvent(event);
}

void frmOptions::closeEvent(QCloseEvent* event)
{
    // Only a visible form runs Cancel; a hidden one just closes.
    if (isVisible())
        cmdCancel_Click();
    event->accept();
}

void frmOptions::reject()
{
    // Esc, like every close other than OK, hides the form without applying.
    cmdCancel_Click(); // Esc
}

void ShowOptionsDialog(QWidget* owner, UserDialogs& dialogs, OptionsCommands& commands,
                       int& optionsTab, const QString& appTitle)
{
    HourGlass wait;
    // Built and loaded under the hourglass, which ends before the dialog is shown.
    auto options = std::make_unique<frmOptions>(owner, dialogs, commands, optionsTab, appTitle);
    options->udmOptions(OptionsMode::LoadAndOrRefresh);
    wait.end();
    // Converted to the base type that ShowDialog takes.
    std::unique_ptr<DialogForm> form = std::move(options);
    dialogs.ShowDialog(form, false, true, false);
}

} // namespace qv

#pragma once

#include "options/OptionsCommands.h"
#include "ui/DialogForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace qv {

class UserDialogs;

enum class OptionsMode { LoadAndOrRefresh, UpdateOptions };

// The Options dialog: the options on two tabs, "General" and "Data", with
// OK, Cancel, Apply and Reset. The last tab selected is kept in
// `optionsTab` (1-based) the moment it is selected.
class frmOptions : public DialogForm {
    Q_OBJECT
public:
    frmOptions(QWidget* owner, UserDialogs& dialogs, OptionsCommands& commands, int& optionsTab,
               const QString& appTitle);

    QTabBar* tabOptions = nullptr;
    std::array<QFrame*, 2> picOptions{}; // the pages of tabs 1 and 2
    QCheckBox* chkSplashScreen = nullptr;
    QGroupBox* fraHotKey = nullptr;
    QCheckBox* chkHotKeySearch = nullptr;
    QComboBox* cboHotKeyModSearch = nullptr;
    QLabel* lblPlus = nullptr;
    QComboBox* cboHotKeyKeySearch = nullptr;
    QLabel* lblDefaultURL = nullptr;
    QLineEdit* txtDefaultURL = nullptr;
    QGroupBox* fraMergedFields = nullptr;
    QCheckBox* chkLowerCase = nullptr;
    QCheckBox* chkRemoveWords = nullptr;
    QLineEdit* txtRemoveWords = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;

    // LoadAndOrRefresh: the current options into the controls. UpdateOptions:
    // the controls into the options, with what depends on them refreshed.
    void udmOptions(OptionsMode mode);

    // The options into the controls.
    void loadControls(const clsOptions& options);
    // The controls over `current`: a hot-key box without a selected entry
    // keeps the code it has there.
    clsOptions controlsToOptions(const clsOptions& current) const;

    // Selects a tab by its number (1-based) and shows its page.
    void selectTab(int number);
    int selectedTab() const;
    bool pagesLaidOut() const { return m_pagesLaidOut; }

    void chkHotKeySearch_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdReset_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGeneralPage();
    void buildDataPage();
    void buildButtons();
    void setTabOrderChain();
    void fillHotKeyLists();
    void fitCaptions();
    void tabOptions_Click(int index);
    void focusFirstControlOf(QWidget* page);
    // Keys the form sees before its controls; true when consumed.
    bool previewKey(QKeyEvent* event);
    bool keyBoxRelease(QKeyEvent* event);
    void applySequence();

    UserDialogs& m_dialogs;
    OptionsCommands& m_commands;
    int& m_optionsTab;
    QString m_appTitle;
    QList<QWidget*> m_tabOrder;
    bool m_pagesLaidOut = false;
};

// The "&Options..." command: builds the dialog on the current options and
// shows it centred on the screen until it closes.
void ShowOptionsDialog(QWidget* owner, UserDialogs& dialogs, OptionsCommands& commands,
                       int& optionsTab, const QString& appTitle);

} // namespace qv

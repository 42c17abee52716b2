#pragma once

#include "ui/frmMsgBox2.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace qv {

class DesktopInfo;

// What the About box and the splash are made of.
struct AboutFacts {
    QString appName;   // gstrAppName
    QString version;   // gstrVersion, "1.00"
    QString revision;  // gstrRevision, "0001"
    QString copyright; // gstrCopyright
    QString webSite;   // gstrWebSite
    QDateTime started; // gdatStarted, to the second
};

// The texts of frmMsgBox2 for these facts.
AboutTexts AboutTextsFor(const AboutFacts& facts);

// Shows the About box and the start-up splash, and closes the splash when
// something else happens first.
class AboutBox {
public:
    // ShowDialog: form, centre over the main window, centre on the screen,
    // topmost; returns the form's answer.
    using DialogRunner = std::function<QString(std::unique_ptr<DialogForm>&, bool, bool, bool)>;

    struct Services {
        UrlOpener& urls;
        Clock& clock;
        DesktopInfo& desktop;
        DialogRunner showDialog;
        // A message box or a dialog is open.
        std::function<bool()> busy;
        // The main window is to stay above other windows (gbooAlwaysOnTop).
        std::function<bool()> alwaysOnTop;
    };

    // The facts are read each time a form is made: the splash comes during
    // start-up, once the version texts and the start time are set.
    AboutBox(std::function<AboutFacts()> facts, QWidget* mainWindow, Services services);
    ~AboutBox();

    // "S": the splash, modeless, returns at once. "A": the About box, modal.
    // Any other mode does nothing.
    void ShowAboutBox(const QString& mode);
    // Centres the splash on the screen, above other windows; false, and
    // nothing moved, while a box or dialog is open.
    bool PlaceSplash(frmMsgBox2& form);

    // Closes the splash if it shows: call it for any key pressed in the main
    // window and whenever a dialog opens.
    void closeSplash();
    // The splash while it shows, else null.
    frmMsgBox2* splash() const { return m_splash && !m_splash->isHidden() ? m_splash : nullptr; }

private:
    std::unique_ptr<frmMsgBox2> makeForm(const QString& mode, QWidget* owner);
    void splashExpired();

    std::function<AboutFacts()> m_facts;
    QWidget* m_main;
    Services m_services;
    QPointer<frmMsgBox2> m_splash;
};

} // namespace qv

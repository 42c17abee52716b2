/*
 * Builds and shows the About box and the start-up splash from facts read at each showing. makeForm
 * creates the frmMsgBox2, and ShowAboutBox shows it either modeless as the splash or modal through
 * the dialog service. The splash is watched by a guarded pointer, so closeSplash and splash() see
 * null once it is gone. Both modes close any showing splash before they make their own form.
 */
#include "ui/AboutBox.h"

#include "platform/DesktopInfo.h"
#include "ui/WebLinks.h"
#include "ui/WindowFlags.h"

namespace qv {

AboutTexts AboutTextsFor(const AboutFacts& facts)
{
    // The title line is the name, one space, then the version, so a version of "1.00" follows the
    // name directly after that space.
    return AboutTexts{facts.appName + u' ' + facts.version,
                      CopyrightLine(facts.copyright, facts.revision), facts.webSite};
}

AboutBox::AboutBox(std::function<AboutFacts()> facts, QWidget* mainWindow, Services services)
    : m_facts(std::move(facts)), m_main(mainWindow), m_services(std::move(services))
{
}

AboutBox::~AboutBox()
{
    // The splash has no owner, so it is deleted here to keep it from outliving this object; the
    // guarded pointer is null if the splash already deleted itself, and deleting null does
    // nothing.
    delete m_splash.data();
}

std::unique_ptr<frmMsgBox2> AboutBox::makeForm(const QString& mode, QWidget* owner)
{
    const AboutFacts facts = m_facts();
    auto form = std::make_unique<frmMsgBox2>(owner, mode, AboutTextsFor(facts), m_services.urls,
                                             m_services.clock, facts.started);
    // The splash gets no window title.
    if (!form->isSplash())
        form->setWindowTitle(QStringLiteral(" About ") + facts.appName);
    return form;
}

void AboutBox::ShowAboutBox(const QString& mode)
{
    if (mode == QLatin1String("S")) {
        closeSplash();
        std::unique_ptr<frmMsgBox2> form = makeForm(mode, nullptr);
        // The form is the context object, so this connection ends when the splash is destroyed.
        QObject::connect(form.get(), &frmMsgBox2::splashExpired, form.get(),
                         [this] { splashExpired(); });
        PlaceSplash(*form);
        form->show();
        m_splash = form.release(); // deletes itself when it closes
        return;
    }
    if (mode != QLatin1String("A"))
        return;
    // The splash goes first, as it does for any other dialog.
    closeSplash();
    std::unique_ptr<DialogForm> form = makeForm(mode, m_main);
    // The runner takes ownership of the About box; the flags ask it to centre the box on the
    // screen only, and not to make it topmost.
    m_services.showDialog(form, false, true, false);
}

bool AboutBox::PlaceSplash(frmMsgBox2& form)
{
    // A missing busy callback counts as not busy.
    if (m_services.busy && m_services.busy())
        return false;
    // The splash is centred in twips: a screen 19200 wide and a form 4800 wide give a left of
    // 7200, which px turns into 480 pixels.
    const int left = (m_services.desktop.screenWidthTwips() - form.outerWidthTwips()) / 2;
    const int top = (m_services.desktop.screenHeightTwips() - form.outerHeightTwips()) / 2;
    form.move(px(left), px(top));
    SetTopmost(form, true);
    return true;
}

void AboutBox::closeSplash()
{
    if (frmMsgBox2* form = splash())
        form->CloseForm();
}

void AboutBox::splashExpired()
{
    // Nothing happens without a main window or an always-on-top callback.
    if (m_main && m_services.alwaysOnTop && m_services.alwaysOnTop())
        SetTopmost(*m_main, true);
}

} // namespace qv

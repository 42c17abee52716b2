/*
 * Fills a session's start-up facts and settings from the desktop and the settings store, and saves
 * its Startup section back. InitialiseSession sets settingsAppName first, because the first-start
 * test, the Startup read and the options load all look it up by that name.
 */
#include "app/SessionStart.h"

#include "app/Session.h"
#include "platform/DesktopInfo.h"
#include "platform/SettingsStore.h"
#include "util/BuildSettings.h"

#include <QFileInfo>

namespace qv {

void InitialiseSession(Session& session, DesktopInfo& desktop, SettingsStore& settings)
{
    AppGlobals& gl = session.app;
    gl.gstrFileWord = QStringLiteral("file");
    const QFileInfo exe(desktop.executablePath());
    const QString exeFolder = exe.absolutePath();
    const bool writable = desktop.folderWritable(exeFolder);
    // Only when the program folder cannot be written is the user data folder passed on; otherwise
    // the argument is an empty string.
    gl.gstrAppPath =
        ResolveAppPath(exeFolder, writable, writable ? QString() : desktop.userDataFolder());
    gl.gstrAppName = QLatin1String(kProductName);
    gl.gstrExeFileName = exe.fileName();
    SetVersionTexts(gl, build::kVersionMajor, build::kVersionMinor, build::kRevision);
    gl.gstrCopyright = QString::fromUtf8(build::kCopyright);
    gl.gstrWebSite = QString::fromUtf8(build::kWebHost);
    gl.gstrAppTitle = u' ' + gl.gstrAppName;
    gl.gstrPrefsExt = QStringLiteral(".qv");
    const QDateTime now = QDateTime::currentDateTime();
    // Milliseconds are dropped, so a start at 10:15:03.482 is kept as 10:15:03.000.
    gl.gdatStarted = now.addMSecs(-now.time().msec());
    gl.gstrProductNumber = QStringLiteral("17");
    gl.gstrAppFolderName = FolderName(exeFolder);
    session.settingsAppName = SettingsAppName(exe.filePath());

    session.firstStart = IsFirstStart(settings, session.settingsAppName);
    // A first start asks for the settings to be saved at once.
    session.saveSettingsNow = session.firstStart;
    session.startup = ReadStartupSettings(settings, session.settingsAppName);
    clsOptions options;
    QStringList removeWords;
    udmLoadOptions(settings, session.settingsAppName, options, removeWords);
    session.setOptions(options, removeWords);
}

bool udmSaveINI(Session& session, SettingsStore& settings)
{
    SaveStartupSettings(settings, session.settingsAppName, session.startup);
    // The result reflects only the flush, not the individual writes.
    return settings.flush();
}

} // namespace qv

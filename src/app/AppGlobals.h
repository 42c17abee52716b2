#pragma once

#include "app/SettingsAppName.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qv {

// The facts about the program that start-up sets once, and the nesting of
// the boxes and dialogs open. Part of the session state.
struct AppGlobals {
    QString gstrAppPath; // always ends in "/"
    QString gstrAppName;
    QString gstrExeFileName;
    QString gstrMajorVersion;
    QString gstrMinorVersion;
    QString gstrRevision;
    QString gstrVersion;
    QString gstrCopyright;
    QString gstrWebSite;
    QString gstrAppTitle;
    QString gstrPrefsExt;
    QString gstrProductNumber;
    QDateTime gdatStarted;
    QString gstrAppFolderName;
    QString gstrFileWord;
    bool gbooActivated = false;

    // Open message boxes and dialogs.
    int gintMsgBoxDepth = 0;
    int gintDialogDepth = 0;
    bool gbooMsgBoxShowing = false;
    bool gbooDialogShowing = false;
};

// Sets the four version texts: major as is, minor padded to two digits and
// the revision to four, both with leading zeroes.
void SetVersionTexts(AppGlobals& globals, int major, int minor, int revision);

// The program folder with a trailing "/": the executable's own folder when
// it is writable, otherwise the per-user data folder.
QString ResolveAppPath(const QString& exeFolder, bool exeFolderWritable,
                       const QString& userDataFolder);

// Whether the program runs from a desktop folder inside the user's folder.
bool IsDesktopCopy(const QString& appPath, const QString& windowsFolder);

QString CommandLineTipText(const QString& appName);
QString DesktopTipText(const QString& exeFileName, const QString& appName, const QString& prefsExt);

} // namespace qv

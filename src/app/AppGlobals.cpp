/*
 * Derives the start-up facts kept in AppGlobals: the version texts, the program folder, whether
 * the program runs from a desktop folder, and the texts of two start-up tips. Each function
 * depends only on its arguments; SetVersionTexts is the only one that writes into the globals.
 */
#include "app/AppGlobals.h"

#include "util/TextHelpers.h"

namespace qv {

void SetVersionTexts(AppGlobals& globals, int major, int minor, int revision)
{
    globals.gstrMajorVersion = QString::number(major);
    globals.gstrMinorVersion = PadText(QString::number(minor), 2, QStringLiteral("LEFT_ZEROES"));
    globals.gstrRevision = PadText(QString::number(revision), 4, QStringLiteral("LEFT_ZEROES"));
    // gstrVersion joins only major and padded minor, so major 3, minor 5 gives "3.05"; the
    // revision stays apart.
    globals.gstrVersion = globals.gstrMajorVersion + u'.' + globals.gstrMinorVersion;
}

QString ResolveAppPath(const QString& exeFolder, bool exeFolderWritable,
                       const QString& userDataFolder)
{
    QString path = exeFolderWritable ? exeFolder : userDataFolder;
    // The slash is added only when missing: "/opt/q" becomes "/opt/q/", "/opt/q/" stays as it is.
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

bool IsDesktopCopy(const QString& appPath, const QString& windowsFolder)
{
    // Both paths are upper-cased, so the word and the prefixes match in any case.
    const QString path = appPath.toUpper();
    if (!path.contains(QLatin1String("DESKTOP")))
        return false;
    const QString windows = windowsFolder.toUpper();
    if (path.left(windows.size()) == windows)
        return true;
    // The first two characters of the Windows folder, such as "C:", plus the 23 characters of this
    // folder name make 25, which is why the left 25 characters are compared.
    const QString documents = windows.left(2) + QStringLiteral("/DOCUMENTS AND SETTINGS");
    return path.left(25) == documents;
}

QString CommandLineTipText(const QString& appName)
{
    return appName + QStringLiteral(" does not accept command line arguments.");
}

QString DesktopTipText(const QString& exeFileName, const QString& appName, const QString& prefsExt)
{
    // The tip breaks its lines with a lone carriage return; two in a row leave an empty line.
    const QString cr(QChar(13));
    return QStringLiteral("Please note:  you are running a copy of ") + exeFileName +
           QStringLiteral(" directly from your desktop, or from within a desktop folder.") + cr +
           cr +
           QStringLiteral("It is very easy, especially when dragging a file to the desktop (from "
                          "Windows® Explorer, or My Computer), to create a copy of the file "
                          "instead of a Shortcut.  The icons look almost identical, but the names "
                          "are different - '") +
           exeFileName + QStringLiteral("' for a copy, and 'Shortcut to ") + exeFileName +
           QStringLiteral("' for a Shortcut.  A symptom of this mistake is;  when you run ") +
           appName + QStringLiteral(" from the desktop, ") + prefsExt +
           QStringLiteral(" files (icons) appear on your desktop (or in a desktop folder) "
                          "corresponding to each data file you have loaded.") +
           cr + cr;
}

} // namespace qv

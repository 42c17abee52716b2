#include "platform/QtDesktopInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace qv {

namespace {

QScreen* screen()
{
    return QGuiApplication::primaryScreen();
}

} // namespace

QString QtDesktopInfo::executablePath()
{
    return QCoreApplication::applicationFilePath();
}

bool QtDesktopInfo::folderWritable(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString QtDesktopInfo::userDataFolder()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = data + QStringLiteral("/quorvel/");
    QDir().mkpath(folder);
    return folder;
}

QString QtDesktopInfo::homeFolder()
{
    QString home = QDir::homePath();
    if (!home.endsWith(u'/'))
        home += u'/';
    return home;
}

QString QtDesktopInfo::commandLine()
{
    return QCoreApplication::arguments().mid(1).join(u' ');
}

int QtDesktopInfo::screenWidthTwips()
{
    return screen() ? screen()->geometry().width() * 15 : 19200;
}

int QtDesktopInfo::screenHeightTwips()
{
    return screen() ? screen()->geometry().height() * 15 : 14400;
}

FrameMetrics QtDesktopInfo::frameMetrics()
{
    // The window manager draws the frames and tells their size only once a
    // window is mapped; the layout works with the classic metrics so that the
    // stored sizes mean the same on every desktop.
    return FrameMetrics();
}

} // namespace qv

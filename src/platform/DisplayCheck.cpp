#include "platform/DisplayCheck.h"

#include <QFileInfo>

namespace qv {

namespace {

const QString kNoDisplay = QStringLiteral(
    "Quorvel needs a graphical display and found none: start it in a desktop session (with "
    "DISPLAY or WAYLAND_DISPLAY set), or on a virtual X server with \"xvfb-run -a quorvel\".");

// The platform plugins asked for, in Qt's order: "-platform NAME" on the
// command line wins over QT_QPA_PLATFORM; several may be listed with ";",
// each followed by ":options".
QStringList requestedPlatforms(const QStringList& arguments, const EnvironmentLookup& environment)
{
    QString requested;
    const int at = arguments.indexOf(QStringLiteral("-platform"));
    if (at >= 0 && at + 1 < arguments.size())
        requested = arguments.at(at + 1);
    else
        requested = environment("QT_QPA_PLATFORM");
    QStringList names;
    for (const QString& entry : requested.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

bool waylandReachable(const EnvironmentLookup& environment,
                      const std::function<bool(const QString&)>& fileExists)
{
    if (!environment("WAYLAND_DISPLAY").isEmpty())
        return true;
    // Without WAYLAND_DISPLAY the client library tries "wayland-0".
    const QString runtime = environment("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && fileExists(runtime + QStringLiteral("/wayland-0"));
}

bool platformReachable(const QString& name, const EnvironmentLookup& environment,
                       const std::function<bool(const QString&)>& fileExists)
{
    if (name == QLatin1String("xcb"))
        return !environment("DISPLAY").isEmpty();
    if (name.startsWith(QLatin1String("wayland")))
        return waylandReachable(environment, fileExists);
    // offscreen, minimal, vnc, eglfs, linuxfb...: no display server needed,
    // or one this check knows nothing about; Qt decides.
    return true;
}

} // namespace

std::optional<QString> MissingDisplayMessage(const QStringList& arguments,
                                             const EnvironmentLookup& environment,
                                             const std::function<bool(const QString&)>& fileExists)
{
    const QStringList platforms = requestedPlatforms(arguments, environment);
    if (platforms.isEmpty()) {
        // Qt's default choice: X11, or Wayland in a Wayland session.
        if (!environment("DISPLAY").isEmpty() || !environment("WAYLAND_DISPLAY").isEmpty())
            return std::nullopt;
        return kNoDisplay;
    }
    for (const QString& name : platforms)
        if (platformReachable(name, environment, fileExists))
            return std::nullopt;
    return kNoDisplay;
}

std::optional<QString> MissingDisplayMessage(const QStringList& arguments)
{
    return MissingDisplayMessage(
        arguments, [](const char* name) { return qEnvironmentVariable(name); },
        [](const QString& path) { return QFileInfo::exists(path); });
}

} // namespace qv

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv {

// Reads an environment variable; empty when it is unset.
using EnvironmentLookup = std::function<QString(const char* name)>;

// Whether Qt's platform plugin will find a display to connect to, decided
// before any QGuiApplication exists (Qt aborts the process when it finds
// none). `arguments` are the command-line arguments after the program's
// name; `fileExists` answers for the Wayland compositor's default socket.
// Gives the sentence to print when there is no display.
std::optional<QString> MissingDisplayMessage(const QStringList& arguments,
                                             const EnvironmentLookup& environment,
                                             const std::function<bool(const QString&)>& fileExists);

// The same for this process.
std::optional<QString> MissingDisplayMessage(const QStringList& arguments);

} // namespace qv

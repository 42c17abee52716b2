#pragma once

#include <QString>

namespace qv {

inline constexpr auto kProductName = "Quorvel";

// The last component of a folder path ("/opt/tools/quorvel/" gives "quorvel").
QString FolderName(const QString& folder);

// The name the settings and the single-instance claim go under, for the
// program file at `executablePath`: one per program folder.
QString SettingsAppName(const QString& executablePath);

} // namespace qv

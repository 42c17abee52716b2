#pragma once

#include <QString>

namespace qv {

class DesktopInfo;
class Session;
class SettingsStore;

// The first steps of start-up, which need no window: the program's facts,
// the first-start test, the "Startup" settings and the options.
void InitialiseSession(Session& session, DesktopInfo& desktop, SettingsStore& settings);

// The name the settings and the single-instance claim go under, for the
// program file at `executablePath`: one per program folder.
QString SettingsAppName(const QString& executablePath);

// Saves the "Startup" section from the session (the design's udmSaveINI);
// false when the settings file could not be written.
bool udmSaveINI(Session& session, SettingsStore& settings);

} // namespace qv

#pragma once

#include "app/SettingsAppName.h"

#include <QString>

namespace qv {

class DesktopInfo;
class Session;
class SettingsStore;

// The first steps of start-up, which need no window: the program's facts,
// the first-start test, the "Startup" settings and the options.
void InitialiseSession(Session& session, DesktopInfo& desktop, SettingsStore& settings);

// Saves the "Startup" section from the session (the design's udmSaveINI);
// false when the settings file could not be written.
bool udmSaveINI(Session& session, SettingsStore& settings);

} // namespace qv

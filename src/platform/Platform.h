#pragma once

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/DesktopInfo.h"
#include "platform/FileLayer.h"
#include "platform/HotKeyGrabber.h"
#include "platform/InstanceChannel.h"
#include "platform/ModalRunner.h"
#include "platform/SettingsStore.h"
#include "platform/UrlOpener.h"

namespace qv {

// The operating-system services the program uses, built once by the
// program's entry (or by a test, with doubles) and handed down to every part
// that needs one. Nothing below reaches a service any other way.
struct Platform {
    FileLayer& files;
    SettingsStore& settings;
    Clipboard& clipboard;
    UrlOpener& urls;
    DesktopInfo& desktop;
    ModalRunner& modals;
    Clock& clock;
    HotKeyGrabber& hotKeys;
    InstanceChannels& instances;
};

} // namespace qv

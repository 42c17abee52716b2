#pragma once

#include "fakes/FakeClipboard.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopInfo.h"
#include "fakes/FakeHotKeyGrabber.h"
#include "fakes/FakeInstanceChannel.h"
#include "fakes/FaultyFileLayer.h"
#include "fakes/MemorySettingsStore.h"
#include "fakes/RecordingUrlOpener.h"
#include "fakes/ScriptedModalRunner.h"
#include "platform/Platform.h"

namespace qv {

// Notes what the clipboard held at the moment each URL was handed over.
struct ClipboardWatchingOpener : RecordingUrlOpener {
    FakeClipboard* clipboard = nullptr;
    QStringList clipboardAtOpen;
    bool open(const QString& target) override
    {
        clipboardAtOpen << (clipboard ? clipboard->content : QString());
        return RecordingUrlOpener::open(target);
    }
};

// Every platform service as a double: settings in memory, a described
// desktop, scripted boxes and dialogs, a recording URL opener, a fake
// clipboard, a file layer that passes through until told to fail, a clock
// that stands still, a key grabber and a single-instance channel.
struct TestPlatform {
    MemorySettingsStore store;
    FakeDesktopInfo desk;
    ScriptedModalRunner runner;
    FaultyFileLayer files;
    FakeClipboard clipboard;
    ClipboardWatchingOpener opener;
    FakeClock clock;
    FakeHotKeyGrabber hotKeys;
    FakeInstanceChannels instances;
    Platform platform{files, store, clipboard, opener, desk, runner, clock, hotKeys, instances};

    TestPlatform() { opener.clipboard = &clipboard; }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;
};

} // namespace qv

#pragma once

#include "fakes/FakeClipboard.h"
#include "fakes/FakeDesktopInfo.h"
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
// clipboard and a file layer that passes through until told to fail.
struct TestPlatform {
    MemorySettingsStore store;
    FakeDesktopInfo desk;
    ScriptedModalRunner runner;
    FaultyFileLayer files;
    FakeClipboard clipboard;
    ClipboardWatchingOpener opener;
    Platform platform{files, store, clipboard, opener, desk, runner};

    TestPlatform() { opener.clipboard = &clipboard; }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;
};

} // namespace qv

// The launcher: sends remote commands to a running copy with nothing but the
// core libraries loaded, and loads the GUI module for everything else.
#include "app/CommandLine.h"
#include "app/SessionStart.h"
#include "gui/GuiMain.h"
#include "platform/DisplayCheck.h"
#include "platform/LocalInstanceChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

#include <dlfcn.h>

namespace {

// How long a remote command waits for the running copy to take it.
constexpr int kRemoteTimeoutMs = 3000;

// Hands a command to the copy running from this program folder, without a
// display connection. True when it was taken.
bool SendToRunningCopy(int argc, char* argv[], const qv::InstanceCommand& command)
{
    QCoreApplication core(argc, argv);
    const QString appName = qv::SettingsAppName(QCoreApplication::applicationFilePath());
    return qv::LocalInstanceChannel::forCurrentUser(appName)->send(command, kRemoteTimeoutMs);
}

// Runs a request that needs no window of this copy; nothing when the program
// has to start.
std::optional<int> RunRemoteRequest(int argc, char* argv[], qv::CommandLineRequest& request)
{
    using Kind = qv::CommandLineRequest::Kind;
    using Command = qv::InstanceCommand;
    switch (request.kind) {
    case Kind::Start:
        return std::nullopt;
    case Kind::Help: {
        const QString exe = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
        std::fputs(qv::CommandLineHelpText(exe).toLocal8Bit().constData(), stdout);
        return 0;
    }
    case Kind::Next:
    case Kind::Show: {
        const Command command(request.kind == Kind::Show
                                  ? Command(Command::Kind::Show)
                                  : Command::nextBatch(request.count, request.pauseMs));
        if (SendToRunningCopy(argc, argv, command))
            return 0;
        std::fputs("Quorvel is not running.\n", stderr);
        return 1;
    }
    case Kind::Load:
        // The running copy does not share this one's working folder.
        request.path = QFileInfo(request.path).absoluteFilePath();
        if (SendToRunningCopy(argc, argv, Command(Command::Kind::Load, request.path)))
            return 0;
        return std::nullopt; // no copy runs: start with the file
    }
    return std::nullopt;
}

// The window module: beside an installed launcher in its library folder,
// else in the build folder it was built in. The path is spelled out, since a
// run path would be read from whichever library calls dlopen.
QuorvelGuiMainFunction LoadGuiMain()
{
    const QString exeFolder =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    const QStringList candidates{
        exeFolder + QStringLiteral("/" QUORVEL_GUI_MODULE_INSTALL_DIR "/") + kQuorvelGuiModule,
        QStringLiteral(QUORVEL_GUI_MODULE_BUILD_DIR "/") + kQuorvelGuiModule};
    QString failure;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        if (void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
            if (void* entry = ::dlsym(module, "QuorvelGuiMain"))
                return reinterpret_cast<QuorvelGuiMainFunction>(entry);
        failure = QString::fromLocal8Bit(::dlerror());
    }
    if (failure.isEmpty())
        failure = QStringLiteral("%1 is missing").arg(candidates.first());
    std::fprintf(stderr, "quorvel: cannot load the program's windows: %s\n", qPrintable(failure));
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    const qint64 startedNs = qv::MonotonicNanoseconds();

    // Remote commands are sent before any display connection is made.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    qv::CommandLineRequest request = qv::ParseCommandLine(arguments);
    if (const std::optional<int> code = RunRemoteRequest(argc, argv, request))
        return *code;

    // Qt aborts with a core dump when its platform plugin finds no display.
    if (const std::optional<QString> missing = qv::MissingDisplayMessage(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(*missing));
        return 1;
    }

    QuorvelGuiMainFunction guiMain = LoadGuiMain();
    if (!guiMain)
        return 1;
    const QByteArray startupFile = request.path.toUtf8();
    return guiMain(argc, argv,
                   request.kind == qv::CommandLineRequest::Kind::Load ? startupFile.constData()
                                                                      : nullptr,
                   startedNs);
}

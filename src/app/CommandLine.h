#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// What the words after the program's name ask for.
struct CommandLineRequest {
    enum class Kind {
        Start, // start the program (other words are ignored)
        Help,  // list the commands
        Next,  // the running copy searches as its hot key does, or runs a batch
        Show,  // the running copy comes forward
        Load,  // load `path` in the running copy, or start with it
    };
    Kind kind = Kind::Start;
    QString path;     // Load only, as given
    int count = 0;    // Next: the batch's presses; 0 for one hot-key press
    int pauseMs = -1; // Next with a count: the pause, -1 for the stored one
    bool operator==(const CommandLineRequest&) const = default;
};

// `arguments` without the program's own name.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// The text of --help.
QString CommandLineHelpText(const QString& exeName);

} // namespace qv

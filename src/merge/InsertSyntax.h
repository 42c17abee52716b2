#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The insert syntax of a search string, read in one place for the merge and
// for the search box: runs of text cut at "<" ... ">", and the field insert
// ("<Field2>", "<Field1:URL>", "<Field3:CLIP:WYSIWYG>" ...) a bracketed run
// spells.
namespace qv {

struct SearchRun {
    enum Kind { Text, Bracketed };
    Kind kind = Text;
    QString text; // a bracketed run holds both of its brackets
};

// Cuts a search string into runs. A "<" opens a bracket that the next ">"
// closes; a second "<" before that ">" turns the earlier one and what follows
// it into text. A ">" with no open "<", "<>" and an unclosed "<" at the end
// are text. Adjacent text is one run, except that a run ends before each "<"
// that is not the last character.
QList<SearchRun> SplitSearchRuns(QStringView search);

// The field insert of a bracketed run, before it is checked against a table.
struct FieldInsert {
    qint64 field = 0; // 0 when the run names no field
    QString modifier; // "", ":URL" or ":WYSIWYG"
    bool clip = false;
    // Written as one of the eight forms that mark the field's header as used:
    // "<Field" N followed by ">", ":URL>", ":WYSIWYG>", ":CLIP>", ":CLIP:URL>",
    // ":URL:CLIP>", ":CLIP:WYSIWYG>" or ":WYSIWYG:CLIP>", in any letter case.
    bool marksHeader = false;
};

// Reads a bracketed run: each of ":URL", ":WYSIWYG" and ":CLIP" that occurs
// exactly once (any letter case) is removed, and what is left must read
// "<Field" N ">" with N a decimal number without leading zeros.
FieldInsert ReadFieldInsert(QStringView bracketed);

} // namespace qv

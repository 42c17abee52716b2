/*
 * WindowParts looks up every named control of a frmMain as soon as it is built, and stops the
 * whole run when one is missing. It keeps plain pointers into the window. ProgramHandle owns a
 * running MainProgram and gives pointer-like access to its window. The free functions ui(),
 * session() and program() let a test make the same calls whether it holds a window reference, a
 * pointer or a handle.
 */
#pragma once

// The main window's controls found by their object names, and the program
// behind a window, for tests that drive the window as the user would.
#include "ui/MainProgram.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <memory>

struct WindowParts {
    // All lookups happen here, in declaration order, so building one WindowParts aborts on the
    // first missing name, even for controls the test never touches.
    explicit WindowParts(qv::frmMain& w)
        : lblRecords(find<QLabel>(w, "lblRecords")),
          lblCurrentRecord(find<QLabel>(w, "lblCurrentRecord")),
          lblTotalRecords(find<QLabel>(w, "lblTotalRecords")),
          txtSearch(find<QLineEdit>(w, "txtSearch")),
          txtSearchBaseCoverUp(find<QLineEdit>(w, "txtSearchBaseCoverUp")),
          cmdSearch(find<QPushButton>(w, "cmdSearch")), flxCSV(find<QTableView>(w, "flxCSV")),
          tmr1sec(find<QTimer>(w, "tmr1sec")), tmr60sec(find<QTimer>(w, "tmr60sec")),
          mnuFile(find<QMenu>(w, "mnuFile")), mnuView(find<QMenu>(w, "mnuView")),
          mnuTools(find<QMenu>(w, "mnuTools")), mnuHelp(find<QMenu>(w, "mnuHelp")),
          mnuFileLoad(find<QAction>(w, "mnuFileLoad")),
          mnuFileReLoad(find<QAction>(w, "mnuFileReLoad")),
          mnuFileExit(find<QAction>(w, "mnuFileExit")),
          mnuViewMenu(find<QAction>(w, "mnuViewMenu")),
          mnuViewAlwaysOnTop(find<QAction>(w, "mnuViewAlwaysOnTop")),
          mnuToolsInsertFieldKeyword(find<QAction>(w, "mnuToolsInsertFieldKeyword")),
          mnuToolsInsertFieldWYSIWYG(find<QAction>(w, "mnuToolsInsertFieldWYSIWYG")),
          mnuToolsInsertFieldURL(find<QAction>(w, "mnuToolsInsertFieldURL")),
          mnuToolsGoTo(find<QAction>(w, "mnuToolsGoTo")),
          mnuToolsOptions(find<QAction>(w, "mnuToolsOptions")),
          mnuHelpDisplayTips(find<QAction>(w, "mnuHelpDisplayTips")),
          mnuHelpVisitWebSite(find<QAction>(w, "mnuHelpVisitWebSite")),
          mnuHelpHelp(find<QAction>(w, "mnuHelpHelp")),
          mnuHelpLicense(find<QAction>(w, "mnuHelpLicense")),
          mnuHelpAbout(find<QAction>(w, "mnuHelpAbout"))
    {
    }

    // findChild searches the whole child tree by default. qFatal ends the process, not just the
    // current test, so a renamed control stops the entire run.
    template <class T> static T* find(qv::frmMain& w, const char* name)
    {
        T* found = w.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("the main window has no %s", name);
        return found;
    }

    // None of these pointers is owned. They dangle once the window is destroyed, for example after
    // ProgramHandle::reset().
    QLabel* lblRecords;
    QLabel* lblCurrentRecord;
    QLabel* lblTotalRecords;
    QLineEdit* txtSearch;
    QLineEdit* txtSearchBaseCoverUp;
    QPushButton* cmdSearch;
    QTableView* flxCSV;
    QTimer* tmr1sec;
    QTimer* tmr60sec;
    QMenu* mnuFile;
    QMenu* mnuView;
    QMenu* mnuTools;
    QMenu* mnuHelp;
    QAction* mnuFileLoad;
    QAction* mnuFileReLoad;
    QAction* mnuFileExit;
    QAction* mnuViewMenu;
    QAction* mnuViewAlwaysOnTop;
    QAction* mnuToolsInsertFieldKeyword;
    QAction* mnuToolsInsertFieldWYSIWYG;
    QAction* mnuToolsInsertFieldURL;
    QAction* mnuToolsGoTo;
    QAction* mnuToolsOptions;
    QAction* mnuHelpDisplayTips;
    QAction* mnuHelpVisitWebSite;
    QAction* mnuHelpHelp;
    QAction* mnuHelpLicense;
    QAction* mnuHelpAbout;
};

// A running program, used like a pointer to its main window.
class ProgramHandle {
public:
    // A default-made handle is empty. Only get() and operator bool check for that; every other
    // accessor dereferences without a check.
    ProgramHandle() = default;
    explicit ProgramHandle(std::unique_ptr<qv::MainProgram> program) : m_program(std::move(program))
    {
    }

    qv::frmMain* operator->() const { return &m_program->window(); }
    qv::frmMain& operator*() const { return m_program->window(); }
    // Unlike operator->, this returns null for an empty handle instead of dereferencing it.
    qv::frmMain* get() const { return m_program ? &m_program->window() : nullptr; }
    explicit operator bool() const { return bool(m_program); }
    // Destroys the program together with its window, so any WindowParts taken from it must no
    // longer be used.
    void reset() { m_program.reset(); }

    qv::MainProgram& program() const { return *m_program; }
    qv::Session& session() const { return m_program->session(); }

private:
    std::unique_ptr<qv::MainProgram> m_program;
};

inline WindowParts ui(qv::frmMain& w)
{
    return WindowParts(w);
}
// `w` must not be null; it is dereferenced unchecked.
inline WindowParts ui(qv::frmMain* w)
{
    return WindowParts(*w);
}
// The handle must hold a program, because operator* does not check.
inline WindowParts ui(const ProgramHandle& p)
{
    return WindowParts(*p);
}
inline qv::Session& session(const ProgramHandle& p)
{
    return p.session();
}
inline qv::MainProgram& program(const ProgramHandle& p)
{
    return p.program();
}

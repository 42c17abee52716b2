#pragma once

// A main window with the search attached, on a recording URL opener and a
// fake clipboard, with a data file of the test's own loaded.
#include "GuiTestEnv.h"

#include "ui/SearchController.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

struct SearchTestEnv {
    GuiTestEnv env;
    qv::ClipboardWatchingOpener& opener = env.test.opener;
    qv::FakeClipboard& clipboard = env.test.clipboard;
    ProgramHandle form;
    qv::SearchController* search = nullptr;
    QStringList tipTexts; // texts of the tips shown, in order

    // Lines are records; `tips` leaves the tip boxes on.
    explicit SearchTestEnv(const QByteArray& data = QByteArray(), bool tips = false)
    {
        env.notFirstStart();
        env.setStartup(QStringLiteral("DisplayTips"), qv::boolText(tips));
        if (!data.isNull())
            env.setStartup(QStringLiteral("LastDataFilePath"), env.writeFile("data.csv", data));
        form = ProgramHandle(env.make());
        search = &form.program().search();
        if (!form.program().Form_Load())
            return;
        form->resize(800, 500);
        form->show();
        form.program().Form_Activate();
        form->activateWindow();
    }

    qv::Session& state() const { return form.session(); }
    QString defaultUrl() const { return state().options().strDefaultURL; }

    // Closes the next tip box, noting its text.
    void expectTip()
    {
        env.runner.onNextDialog([this](QDialog& dialog) {
            auto& tip = static_cast<qv::frmMsgTip&>(dialog);
            tipTexts << tip.lblTip->text();
            tip.cmdOK->click();
        });
    }

    void press() { search->RunSearch(); }
    void setCurrent(qint64 row, qint64 col = 1)
    {
        form->setCurrentCell(row, col);
        form->MarkCurrentRecord(col, row);
        form->RefreshSearchStatus();
    }
    qint64 row() const { return form->currentRow(); }
    QString caption() const { return ui(form).cmdSearch->text(); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const qv::MsgBoxRequest& box : env.runner.boxes)
            texts << box.text;
        return texts;
    }
};

#pragma once

// A main window with the search attached, on a recording URL opener and a
// fake clipboard, with a data file of the test's own loaded.
#include "GuiTestEnv.h"

#include "fakes/FakeClipboard.h"
#include "fakes/RecordingUrlOpener.h"
#include "ui/SearchController.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

// Notes what the clipboard held at the moment each URL was handed over.
struct ClipboardWatchingOpener : qv::RecordingUrlOpener {
    qv::FakeClipboard* clipboard = nullptr;
    QStringList clipboardAtOpen;
    bool open(const QString& target) override
    {
        clipboardAtOpen << (clipboard ? clipboard->content : QString());
        return RecordingUrlOpener::open(target);
    }
};

struct SearchTestEnv {
    GuiTestEnv env;
    ClipboardWatchingOpener opener;
    qv::FakeClipboard clipboard;
    std::unique_ptr<qv::frmMain> form;
    std::unique_ptr<qv::SearchController> search;
    QStringList tipTexts; // texts of the tips shown, in order

    // Lines are records; `tips` leaves the tip boxes on.
    explicit SearchTestEnv(const QByteArray& data = QByteArray(), bool tips = false)
    {
        opener.clipboard = &clipboard;
        env.notFirstStart();
        env.setStartup(QStringLiteral("DisplayTips"), qv::boolText(tips));
        if (!data.isNull())
            env.setStartup(QStringLiteral("LastDataFilePath"), env.writeFile("data.csv", data));
        form = std::make_unique<qv::frmMain>(env.store);
        search = std::make_unique<qv::SearchController>(*form, opener, clipboard);
        if (!form->Form_Load())
            return;
        form->resize(800, 500);
        form->show();
        form->Form_Activate();
        form->activateWindow();
    }
    ~SearchTestEnv()
    {
        search.reset();
        form.reset();
    }

    QString defaultUrl() const { return form->gobjOptions->strDefaultURL; }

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
    QString caption() const { return form->cmdSearch->text(); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const qv::MsgBoxRequest& box : env.runner.boxes)
            texts << box.text;
        return texts;
    }
};

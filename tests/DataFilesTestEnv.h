#pragma once

// A main window with its data files attached: a program folder and a data
// folder of the test's own, a file layer that fails on demand, and scripted
// answers for the Load dialog, the tips and the boxes.
#include "GuiTestEnv.h"

#include "data/PreferencesFormat.h"
#include "fakes/FaultyFileLayer.h"
#include "ui/DataFilesController.h"
#include "ui/RecordHeaderView.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTableView>
#include <QTimer>

struct DataFilesEnv {
    GuiTestEnv env;
    qv::FaultyFileLayer files;
    QString appDir;  // the program folder, ending in "/"
    QString dataDir; // where the test's data files lie, ending in "/"
    std::unique_ptr<qv::frmMain> form;
    std::unique_ptr<qv::DataFilesController> data;
    int processEnds = 0;
    QStringList tipTexts; // tips shown, in order
    QStringList tipCaptions;

    // What the Load dialog showed.
    struct DialogSeen {
        QString title;
        QStringList filters;
        QString selectedFilter;
        QStringList patterns; // what the listing applies
        QString directory;
        QString objectName;
        bool native = true;
        bool timersRunning = true;
        QByteArray prefsAtDialog; // the loaded file's preferences file then
    };
    QList<DialogSeen> dialogs;

    DataFilesEnv()
    {
        appDir = env.dir.filePath(QStringLiteral("quorvel")) + u'/';
        dataDir = env.dir.filePath(QStringLiteral("data")) + u'/';
        QDir().mkpath(appDir);
        QDir().mkpath(dataDir);
        env.desk.exePath = appDir + QStringLiteral("quorvel");
        qv::FileLayer::setInstance(&files);
    }
    ~DataFilesEnv()
    {
        data.reset();
        form.reset();
        qv::FileLayer::setInstance(nullptr);
    }

    // Start-up and first activation; `lastFile` is loaded as the last file.
    // Tips left unscripted are closed by the scripted runner.
    void start(const QString& lastFile = QString(), bool firstStart = false, bool tips = false)
    {
        // A first start finds no settings at all, so its tips are on.
        if (!firstStart) {
            env.notFirstStart();
            env.setStartup(QStringLiteral("DisplayTips"), qv::boolText(tips));
        }
        if (!lastFile.isEmpty())
            env.setStartup(QStringLiteral("LastDataFilePath"), lastFile);
        form = std::make_unique<qv::frmMain>(env.store);
        data = std::make_unique<qv::DataFilesController>(*form, env.store);
        data->endProcess = [this] {
            ++processEnds;
        };
        if (!form->Form_Load())
            return;
        form->resize(800, 500);
        form->show();
        form->Form_Activate();
    }

    QString dataFile(const QString& name, const QByteArray& bytes)
    {
        return writeAt(dataDir + name, bytes);
    }
    static QString writeAt(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    static QByteArray readAt(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString prefsPath(const QString& name) const
    {
        return appDir + name + QLatin1String(qv::kPrefsExt);
    }
    QByteArray prefs(const QString& name) const { return readAt(prefsPath(name)); }

    // A preferences file as the program writes it.
    static QByteArray prefsBytes(const QString& dataPath, const QString& search, qint64 record,
                                 const QList<qint64>& widths)
    {
        qv::PreferencesData p;
        p.dataFilePath = dataPath;
        p.searchString = search;
        p.currentRecord = record;
        p.columnWidths = widths;
        return qv::formatPreferences(p);
    }

    // The next Load dialog: notes what it shows, then picks `path` (with
    // `filter`, 1-based, when not 0) or, for an empty path, cancels.
    void nextDialog(const QString& path, int filter = 0)
    {
        env.runner.onNextDialog([this, path, filter](QDialog& dialog) {
            auto* fd = qobject_cast<QFileDialog*>(&dialog);
            DialogSeen seen;
            seen.objectName = dialog.objectName();
            if (fd) {
                seen.title = fd->windowTitle();
                seen.filters = fd->nameFilters();
                seen.selectedFilter = fd->selectedNameFilter();
                if (auto* model = fd->findChild<QFileSystemModel*>())
                    seen.patterns = model->nameFilters();
                seen.directory = fd->directory().absolutePath();
                seen.native = !fd->testOption(QFileDialog::DontUseNativeDialog);
            }
            seen.timersRunning = form->tmr1sec->isActive() || form->tmr60sec->isActive();
            const QString last = form->strLastDataFilePath;
            seen.prefsAtDialog =
                last.isEmpty() ? QByteArray() : readAt(qv::preferencesPathFor(appDir, last));
            dialogs << seen;
            if (!fd || path.isEmpty()) {
                dialog.reject();
                return;
            }
            if (filter > 0)
                fd->selectNameFilter(fd->nameFilters().value(filter - 1));
            fd->selectFile(path);
            dialog.accept(); // the file dialog's own checks run
        });
    }

    // Closes the next tip box, noting its text and caption.
    void expectTip()
    {
        env.runner.onNextDialog([this](QDialog& dialog) {
            auto& tip = static_cast<qv::frmMsgTip&>(dialog);
            tipTexts << tip.lblTip->text();
            tipCaptions << tip.windowTitle();
            tip.cmdOK->click();
        });
    }

    void load() { form->mnuFileLoad->trigger(); }
    void reload() { form->mnuFileReLoad->trigger(); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const qv::MsgBoxRequest& box : env.runner.boxes)
            texts << box.text;
        return texts;
    }
    QList<qint64> widths() const
    {
        QList<qint64> list;
        for (qint64 c = 0; c < form->colCount(); ++c)
            list << form->columnWidthTwips(c);
        return list;
    }
};

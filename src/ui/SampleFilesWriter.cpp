// The first start: two sample data files with their preferences files, the
// first one loaded and a welcome tip.
#include "ui/DataFilesController.h"

#include "app/AppGlobals.h"
#include "app/TipFlags.h"
#include "data/SampleFiles.h"
#include "errors/ErrorTexts.h"
#include "platform/SettingsStore.h"
#include "ui/frmMain.h"

#include <QTableView>

#include <cstdlib>

namespace qv {

void DataFilesController::WriteSampleFiles()
{
    const AppGlobals& gl = g();
    FileLayer& files = FileLayer::instance();

    for (const SampleFile& sample : sampleFiles(gl.gstrAppPath)) {
        const QString path = gl.gstrAppPath + sample.name;
        if (files.fileExists(path))
            continue; // whatever it holds, the user's copy stays
        FileErrorRequest request;
        request.strErrorTag = QStringLiteral("IO-9b");
        request.strPath = path;
        request.strActivity = fileErrorActivity(QStringLiteral("Creating sample data files"));
        request.booAllowCancel = true;
        request.booEndOnCancel = true;
        if (!withRetry([&] { return files.writeAtomically(path, sample.bytes); }, request)) {
            // The user gave up: the program ends without saving anything.
            m_form.udmUnload(2, false);
            if (endProcess)
                endProcess();
            else
                std::_Exit(0);
            return;
        }
    }

    const QString sample1 = gl.gstrAppPath + QStringLiteral("sample1.csv");
    m_form.strLastDataFilePath = sample1;
    m_store.write(m_form.strSettingsAppName, QStringLiteral("Startup"),
                  QStringLiteral("LastDataFilePath"), sample1);
    m_form.udmLoadCSVFileSuccessful(sample1, true);
    m_form.flxCSV->setFocus();
    ShowMsgTip(TIP_ALWAYS, welcomeTipText(gl.gstrAppName), QString(), 7400, false, false);
}

} // namespace qv

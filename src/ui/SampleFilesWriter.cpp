// The first start: two sample data files with their preferences files, the
// first one loaded and a welcome tip.
#include "ui/DataFilesController.h"

#include "app/Session.h"
#include "app/TipFlags.h"
#include "data/SampleFiles.h"
#include "errors/ErrorTexts.h"
#include "platform/Platform.h"
#include "ui/FileErrorRetry.h"
#include "ui/UserDialogs.h"
#include "ui/frmMain.h"

namespace qv {

bool DataFilesController::WriteSampleFiles()
{
    const AppGlobals& gl = m_session.app;
    FileLayer& files = m_platform.files;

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
        if (!RetryFileStep(
                m_fileErrors, [&] { return files.writeAtomically(path, sample.bytes); }, request))
            return false; // the program ends without saving anything
    }

    const QString sample1 = gl.gstrAppPath + QStringLiteral("sample1.csv");
    m_session.startup.strLastDataFilePath = sample1;
    m_platform.settings.write(m_session.settingsAppName, kStartupSection,
                              QStringLiteral("LastDataFilePath"), sample1);
    udmLoadCSVFileSuccessful(sample1, true);
    m_view.focusGrid();
    m_dialogs.ShowMsgTip(TIP_ALWAYS, welcomeTipText(gl.gstrAppName), QString(), 7400, false, false);
    return true;
}

} // namespace qv

#include "ETTemplateLoader.h"

#include "ETBackgroundJobRunner.h"
#include "ETConfigGeneral.h"
#include "ETJobLoadTemplateFile.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateFileDiscovery.h"
#include "ETTemplateFileRecord.h"
#include "ETTemplateRegistry.h"
#include "ETWaitCursor.h"

#include <QDir>
#include <QGuiApplication>
#include <QSet>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <mutex>

namespace {

// Jobs cancelled before they ran may still sit in the manager's queue, where
// a worker will look at them once more: they are kept for the rest of the run.
std::mutex g_keptJobsMutex;
std::vector<std::unique_ptr<ETJobLoadTemplateFile>> g_keptJobs;

// Refused duplicates that accepted templates still reach (chain partners,
// colour sources): they live as long as the registry's templates.
std::mutex g_keptTemplatesMutex;
std::vector<std::unique_ptr<ETTemplate>> g_keptTemplates;

// Whether a window other than the start-up picture is on the screen (the
// window system has shown it): only there can anyone wait with the mouse.
// During the start, before the first window appears, a wait cursor would
// show nowhere and costs the start the cursor's creation.
bool templateLoaderShowsWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow* window) {
        return window->isExposed() && window->type() != Qt::SplashScreen;
    });
}

bool folderLiesIn(const QString& folder, const QString& root)
{
    const QString cleanedFolder = QDir::cleanPath(folder);
    const QString cleanedRoot = QDir::cleanPath(root);
    return cleanedFolder == cleanedRoot || cleanedFolder.startsWith(cleanedRoot + QLatin1Char('/'));
}

} // namespace

ETTemplateLoader::ETTemplateLoader(ETTemplateRegistry* registry, ETTemplateFileDiscovery* discovery)
    : myRegistry(registry)
    , myDiscovery(discovery)
{
}

ETTemplateLoader::~ETTemplateLoader() = default;

QFileInfo ETTemplateLoader::fileInfoOf(const QString& path)
{
    if (path.contains(QLatin1Char('/')))
        return QFileInfo(path);
    return QFileInfo(ETConfigGeneral::instance()->categoriesDirectory() + QLatin1Char('/') + path);
}

void ETTemplateLoader::addFile(const QFileInfo& file, ETBackgroundJobRunner& runner)
{
    myRecords.push_back(std::make_unique<ETTemplateFileRecord>(file));
    myJobs.push_back(std::make_unique<ETJobLoadTemplateFile>(myRecords.back().get()));
    runner.addJob(myJobs.back().get());
}

void ETTemplateLoader::load(const ETProductType& type)
{
    // The wait cursor while a load runs on the GUI thread and a window shows.
    ETWaitCursor cursor(ETWaitCursor::canShow() && templateLoaderShowsWindow());
    ETTemplateFileDiscovery* discovery = myDiscovery ? myDiscovery : ETTemplateFileDiscovery::instance();
    ETBackgroundJobRunner runner(nullptr, true);
    const QStringList paths = discovery->filesForProductType(type);
    for (const QString& path : paths)
        addFile(fileInfoOf(path), runner);
    // Forgotten before the wait: a load for the same type that starts while
    // this one waits finds nothing left to read.
    discovery->markLoaded(paths);
    myPreparedFiles = int(myRecords.size());
    runner.waitForAll();
    finishJobs();
    addToRegistry();
}

bool ETTemplateLoader::reloadChangedFiles(const QStringList& paths)
{
    const QStringList contentFolders = ETConfigGeneral::instance()->contentDirectories(QStringLiteral("categories"));
    ETBackgroundJobRunner runner(nullptr, true);
    for (const QString& path : paths) {
        const QFileInfo file = fileInfoOf(path);
        const QString suffix = file.suffix().toLower();
        if ((suffix != QLatin1String("xml") && suffix != QLatin1String("svg")) || !file.isFile())
            continue;
        if (suffix == QLatin1String("svg") && !ETTemplateFileDiscovery::isFirstPage(file.filePath()))
            continue;
        const QString folder = file.absolutePath();
        const bool inContentFolder = std::any_of(contentFolders.cbegin(), contentFolders.cend(),
                                                 [&folder](const QString& root) { return folderLiesIn(folder, root); });
        if (!inContentFolder)
            continue;
        addFile(file, runner);
    }
    myPreparedFiles = int(myRecords.size());
    runner.waitForAll();
    finishJobs();
    addToRegistry();
    return myPreparedFiles > 0;
}

void ETTemplateLoader::finishJobs()
{
    for (std::unique_ptr<ETJobLoadTemplateFile>& job : myJobs) {
        if (job->state() != ETBackgroundJob::Done) {
            std::scoped_lock lock(g_keptJobsMutex);
            g_keptJobs.push_back(std::move(job));
            continue;
        }
        // Done is set just before the worker lets go of the job.
        while (!job->executionEnded())
            QThread::yieldCurrentThread();
    }
    myJobs.clear();
}

void ETTemplateLoader::addToRegistry()
{
    QList<ETTemplate*> refused;
    QSet<ETTemplate*> kept;
    for (const std::unique_ptr<ETTemplateFileRecord>& record : myRecords) {
        for (ETTemplate* templ : record->templates()) {
            if (myRegistry->addTemplate(templ, !record->prepend()))
                kept.insert(templ);
            else
                refused.append(templ);
        }
    }
    // A refused duplicate stays when a kept template reaches it through its
    // chain or as its colour source; every other one is deleted.
    QList<ETTemplate*> pending(kept.cbegin(), kept.cend());
    while (!pending.isEmpty()) {
        const ETTemplate* templ = pending.takeLast();
        for (ETTemplate* linked : {templ->previousTemplate(), templ->nextTemplate(), templ->colorSource()}) {
            if (linked && !kept.contains(linked)) {
                kept.insert(linked);
                pending.append(linked);
            }
        }
    }
    std::scoped_lock lock(g_keptTemplatesMutex);
    for (ETTemplate* templ : std::as_const(refused)) {
        if (kept.contains(templ))
            g_keptTemplates.emplace_back(templ);
        else
            delete templ;
    }
    myRecords.clear();
}

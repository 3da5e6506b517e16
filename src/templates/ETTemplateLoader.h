#pragma once

#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <vector>

class ETBackgroundJobRunner;
class ETJobLoadTemplateFile;
class ETProductType;
class ETTemplateFileDiscovery;
class ETTemplateFileRecord;
class ETTemplateRegistry;

// Turns template files into templates of the registry: one job per file
// reads it on a worker thread; once all are done the templates are added on
// the calling thread, file by file in the order of the file list, so the
// registry's order never depends on which job finished first. Made for one
// load or re-read and destroyed afterwards.
class ETTemplateLoader
{
public:
    // Without a discovery the process-wide one is used.
    explicit ETTemplateLoader(ETTemplateRegistry* registry, ETTemplateFileDiscovery* discovery = nullptr);
    ~ETTemplateLoader();
    ETTemplateLoader(const ETTemplateLoader&) = delete;
    ETTemplateLoader& operator=(const ETTemplateLoader&) = delete;

    // Reads the files that serve the product type and were not loaded yet.
    void load(const ETProductType& type);
    // Reads the changed template files among the paths (XML files and first
    // SVG pages inside a "categories" content folder); true when at least
    // one file was read. The block and allow lists do not apply here.
    bool reloadChangedFiles(const QStringList& paths);
    // How many files the last load or re-read gave to jobs.
    int preparedFiles() const { return myPreparedFiles; }

    // The file of a path as the lists name it: a bare name lies in the
    // "categories" folder of the content root.
    static QFileInfo fileInfoOf(const QString& path);

private:
    void addFile(const QFileInfo& file, ETBackgroundJobRunner& runner);
    void finishJobs();
    void addToRegistry();

    ETTemplateRegistry* const myRegistry;
    ETTemplateFileDiscovery* const myDiscovery;
    std::vector<std::unique_ptr<ETTemplateFileRecord>> myRecords;
    std::vector<std::unique_ptr<ETJobLoadTemplateFile>> myJobs;
    int myPreparedFiles = 0;
};

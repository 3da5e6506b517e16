#pragma once

#include <QString>

#include <memory>

class ETRestoreSnapshot;

// The document as the periodic background save sees it; the editor's
// document model implements it. Both calls come from the GUI thread.
class ETRestoreCopySource
{
public:
    virtual ~ETRestoreCopySource();

    // The project-file suffix of the document ("qpt").
    virtual QString projectFileSuffix() const = 0;
    // A copy of the document's current content for a worker thread; null when
    // no copy can be taken now.
    virtual std::unique_ptr<ETRestoreSnapshot> createRestoreSnapshot() = 0;
};

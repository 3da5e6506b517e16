#pragma once

class QFileInfo;

// A self-contained copy of the open document, taken on the GUI thread, that a
// worker thread writes as the restore copy. It shares nothing mutable with the
// document, so writing it changes neither the document's file name nor its
// modified state.
class ETRestoreSnapshot
{
public:
    virtual ~ETRestoreSnapshot();

    // Runs on a worker thread: writes the project (with its picture folder
    // beside it) into the file; true on success.
    virtual bool writeRestoreCopy(const QFileInfo& file) = 0;
};

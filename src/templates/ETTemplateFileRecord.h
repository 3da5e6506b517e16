#pragma once

#include "ETTemplateList.h"

#include <QFileInfo>

// One template file of a loading run and what its job read from it: the
// templates in reading order and whether they go to the front of the
// registry (index and SVG files always; list files when they ask to).
class ETTemplateFileRecord
{
public:
    explicit ETTemplateFileRecord(const QFileInfo& fileInfo) : myFileInfo(fileInfo) {}

    QFileInfo fileInfo() const { return myFileInfo; }
    bool prepend() const { return myPrepend; }
    void setPrepend(bool prepend) { myPrepend = prepend; }
    // Not owned: the loader hands them to the registry or deletes them.
    ETTemplateList& templates() { return myTemplates; }
    const ETTemplateList& templates() const { return myTemplates; }

private:
    QFileInfo myFileInfo;
    bool myPrepend = true;
    ETTemplateList myTemplates;
};

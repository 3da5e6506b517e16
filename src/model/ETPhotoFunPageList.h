#pragma once

#include <QList>

class ETPhotoFunAreaList;
class ETPhotoFunPage;

// An ordered list of pages (the pages of a spread, the pages handed between
// the editor and its commands). It does not own its pages.
class ETPhotoFunPageList : public QList<ETPhotoFunPage*>
{
public:
    using QList<ETPhotoFunPage*>::QList;
    ETPhotoFunPageList(const QList<ETPhotoFunPage*>& pages) : QList<ETPhotoFunPage*>(pages) {}

    void clear() { *this = ETPhotoFunPageList(); }
    bool allNormalPages() const;
    // No page holds a filled area or a content background.
    bool allPagesEmpty() const;
    ETPhotoFunAreaList areas(unsigned int typeMask) const;
    bool hasBackground(int mask) const;
};

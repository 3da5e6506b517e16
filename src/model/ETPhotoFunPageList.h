#pragma once

#include <QList>

class ETPhotoFunPage;

// An ordered list of pages (the pages of a spread, the pages handed between
// the editor and its commands). It does not own its pages.
class ETPhotoFunPageList : public QList<ETPhotoFunPage*>
{
public:
    using QList<ETPhotoFunPage*>::QList;
};

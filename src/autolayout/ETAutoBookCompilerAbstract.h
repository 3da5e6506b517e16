// What every assistant compiler shares: the inputs of one run (settings,
// page count, product type, pictures), the selection and clustering of the
// pictures with the cover picture and its candidates, and the page budget
// left for the distributed pictures. A compiler turns them into lists of
// page records that the builder applies through the undo manager; the
// assistant's clustered picture list also prepares one to preview the
// clusters. The compiler owns the cluster list and has it destroyed on a
// worker thread, so nothing may keep pointers into it after reset().
#pragma once

#include "ETAutoBookSettings.h"
#include "ETImageList.h"
#include "ETProductType.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>

class ETClusterList;
class ETPhotoFunModel;
class ETPhotoFunPageModification;
class ETProgressDisplay;

class ETAutoBookCompilerAbstract
{
    Q_DECLARE_TR_FUNCTIONS(ETAutoBookCompiler)

public:
    ETAutoBookCompilerAbstract(const ETAutoBookSettings& settings, int pageCount, const ETProductType& productType,
                               const ETImageList& images, ETProgressDisplay* progress);
    // reset().
    virtual ~ETAutoBookCompilerAbstract();
    ETAutoBookCompilerAbstract(const ETAutoBookCompilerAbstract&) = delete;
    ETAutoBookCompilerAbstract& operator=(const ETAutoBookCompilerAbstract&) = delete;

    // The page records (the caller owns them and the list): the distributed
    // pictures, the cover, the pages of the content templates.
    virtual QList<ETPhotoFunPageModification*> contentPages() = 0;
    virtual QList<ETPhotoFunPageModification*> coverPages() = 0;
    virtual QList<ETPhotoFunPageModification*> templatePages() = 0;
    virtual ETProductType productType() const;

    // Selects and clusters the pictures, or takes the clusters the settings
    // bring (the compiler owns them from then on, and the settings copy no
    // longer names them); finds the cover picture and its candidates. Runs
    // before contentPages() and coverPages().
    void prepare();
    // Hands the cluster list to a deletion job on a worker thread.
    void reset();

    // The pages left for the distributed pictures: the page count without
    // the content templates' pages, the free pages and the used pages kept.
    int pageBudget() const;
    // The content templates' pages (a chain counts all its pages), one more
    // for the product type 13 when there are any.
    int templatePageCount() const;
    // The used normal pages of the document when the run keeps its content;
    // 0 when it starts from scratch or there is no document.
    virtual int usedPagesToKeep() const;
    bool isProductType13() const { return m_productType.isType13(); }
    // The document the run fills: the one open in the editor.
    virtual ETPhotoFunModel* document() const;

    // For the clustered picture list, empty before prepare(): the tagged
    // pictures in cluster order, all pictures in cluster order, for each
    // non-empty cluster its (first, last) index range over that list, and
    // the pictures of each cluster.
    ETImageList taggedImages() const;
    ETImageList allClusterImages() const;
    QList<QPair<int, int>> clusterRanges() const;
    QList<ETImageList> clusterImageLists() const;

    ETAutoBookSettings settings;
    int pageCount = 0;
    ETImageList images;
    // Null until prepare(); owned.
    ETClusterList* clusters = nullptr;
    ETImage* cover = nullptr;
    ETImageList coverImages;
    // May be null.
    ETProgressDisplay* progress = nullptr;

protected:
    // A new page record without templates or photos: a normal page whose
    // templates and photos the layout places.
    static ETPhotoFunPageModification* blankPage();

private:
    ETProductType m_productType;
};

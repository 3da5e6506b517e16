#pragma once

#include "ETPhotoFunDoublePage.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRectF>

class ETFotoBookPageBundle;
class ETPhotoFunPage;
class ETPhotoFunPageListModel;
class ETTemplate;
class QItemSelectionModel;

// The spreads of a document as a list: one row per spread (the pages shown
// together), with its name and a cached thumbnail. Spreads are dragged onto
// each other within the overview; pictures and templates can be dropped on
// a spread. Follows the page list's inserts, removals and changes; the
// current spread stays current when the page list is reset.
//
// The rows group the pages the way the page list forms its spreads (the
// canvas shows those): row 0 holds every cover page (back cover, spine and
// front cover, wherever they stand), the inner pages follow in pairs for
// books and one by one otherwise. A spine is the middle page of its row;
// of the other pages the first is the left page and the second the right
// one, except that a lone page of a product that is not a book is a right page.
class ETPhotoFunDoublePageListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The drag format of spreads: the dragged rows as ints.
    static QString mimeType();
    // Thumbnail size and the render flags the thumbnails are drawn with.
    static constexpr int ThumbnailWidth = 120;
    static constexpr int ThumbnailHeight = 60;
    static constexpr int ThumbnailRenderFlags = 0x181400;
    // The version both ends of a spread drag use.
    static constexpr int StreamVersion = 20; // QDataStream::Qt_6_0

    explicit ETPhotoFunDoublePageListModel(ETPhotoFunPageListModel* pages, QObject* parent = nullptr);
    ~ETPhotoFunDoublePageListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    ETPhotoFunPageListModel* pageListModel() const;
    // Exchanges the page list: every thumbnail is dirty, the list is reset.
    void setPageListModel(ETPhotoFunPageListModel* pages);
    void setSelectionModel(QItemSelectionModel* selection);
    QItemSelectionModel* selectionModel() const;

    // Spread geometry over the page list.
    int numberOfDoublePages(bool withAll = true) const;
    ETPhotoFunPage* leftPage(int row) const;
    ETPhotoFunPage* rightPage(int row) const;
    ETPhotoFunPage* middlePage(int row) const;
    ETPhotoFunDoublePage doublePage(int row) const;
    int rowOfPageIndex(int index) const;
    int rowOfPage(ETPhotoFunPage* page) const;
    ETPhotoFunDoublePage doublePageOfPage(ETPhotoFunPage* page) const;
    // The spread (bundle) of the row's first existing page; null without.
    ETFotoBookPageBundle* bundleOfRow(int row) const;

    bool canDropOnRow(int row, const QMimeData* data) const;
    bool dropOnRow(int row, const QMimeData* data);
    bool dropDoublePages(int row, const QMimeData* data);
    bool moveDoublePage(int from, int to);
    bool dropTemplates(int row, const QList<ETTemplate*>& templates);
    // "Doppelseite löschen": clears the spread; a spread of normal pages
    // then moves to the second-to-last place. One undo step.
    void clearDoublePageAndMoveToEnd(int row);

    // The row's thumbnail, rendered first when dirty; null without a cache entry.
    const QImage* thumbnail(int row) const;
    bool isThumbnailDirty(int row) const;
    // How often a thumbnail was rendered so far (tests watch the cache).
    int thumbnailRenderCount() const { return m_renderCount; }
    // Marks rows first..last dirty and announces them.
    void rowsChanged(int first, int last);
    // The controller's spread change: the old and the new current row repaint.
    void currentRowChanged(int current, int previous);

public slots:
    void pageDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void pagesAboutToBeInserted(const QModelIndex& parent, int start, int end);
    void pagesInserted(const QModelIndex& parent, int start, int end);
    void pagesAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void pagesRemoved(const QModelIndex& parent, int start, int end);

private slots:
    // A drawn spread's canvas changed in the region: its thumbnail is
    // drawn anew.
    void spreadSceneChanged(const QList<QRectF>& region);

private:
    struct Thumbnail
    {
        bool dirty = true;
        QImage image;
    };

    // The spreads of the page list as it is now, rebuilt when its pages or
    // their types changed since the last call.
    const QList<ETPhotoFunDoublePage>& spreads() const;
    // The row of each page index of the page list as it is now.
    const QList<int>& rowsOfPageIndexes() const;
    void updateLayout() const;
    // Announces the rows that the page list's change added or removed.
    void followRowCount();
    void pagesReset();
    bool isBookLike() const;
    int pageCount() const;
    ETPhotoFunPage* pageAt(int index) const;
    // The row of a spread for change signals: the larger of its pages' rows.
    int signalRowOf(ETPhotoFunPage* page) const;
    void renderThumbnail(int row) const;
    void resizeCache();
    static QList<int> readRows(const QMimeData* data);

    QPointer<ETPhotoFunPageListModel> m_pages;
    QPointer<QItemSelectionModel> m_selection;
    mutable QList<Thumbnail> m_cache;
    mutable int m_renderCount = 0;
    // The row count views know; the page list changes before it is announced.
    int m_rowCount = 0;
    // The spreads as last computed and what they were computed from.
    mutable QList<ETPhotoFunDoublePage> m_spreads;
    mutable QList<int> m_rowOfIndex;
    mutable QList<QPair<const ETPhotoFunPage*, int>> m_layoutPages;
    mutable bool m_layoutBookLike = false;
    mutable bool m_layoutValid = false;
};

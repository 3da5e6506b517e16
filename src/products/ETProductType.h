#pragma once

#include "ETPhotoFunPageGeometry.h"
#include "ETProductKind.h"

#include <QList>
#include <QPair>
#include <QMetaType>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <atomic>

class ETAPMPriceKey;
class ETPhotoFunPagePropertiesAbstract;
class ETPhotoFunSurrounding;
class ETProductTypeConfig;
class ETTemplate;

// Names a product type: a photo book of one format and binding, a calendar,
// a gift or a wall decoration. It is the key of templates, documents, page
// factories and the catalogue, passed by value everywhere. Questions about
// the family's pages and rules are forwarded to the configuration of its
// family (photo book, calendar, gift or decoration), which it finds by its
// kind and remembers.
//
// Ids: 6-11, 13-19, 28-32, 35, 37-41 photo books (kind 1); 106-113
// calendars (kind 2); 200 gifts (kind 4, or 8 for the second gift family);
// 401 and 402 decorations (kind 16); every other id, 0 (no type) included,
// is kind 32.
class ETProductType
{
public:
    // The type of an id, named by its article code (gifts and decorations
    // get an empty name).
    explicit ETProductType(int id = 0);
    ETProductType(const QString& name, int id);
    // The type that a text names: an article code ("BKQ6 ..."), a poster size
    // ("20x30QV"), a format name, or any other text, which names a gift. May
    // run on several threads at once.
    explicit ETProductType(const QString& text);
    // A copy starts without the remembered configuration.
    ETProductType(const ETProductType& other);
    // Assignment takes the remembered configuration along.
    ETProductType& operator=(const ETProductType& other);

    int id() const { return myId; }
    QString name() const { return myName; }

    // Ids are compared; for gifts and decorations (200, 401, 402) the names
    // as well.
    bool operator==(const ETProductType& other) const;
    bool operator!=(const ETProductType& other) const { return !(*this == other); }
    // By id, then by name.
    bool operator<(const ETProductType& other) const;

    // Display identifier ("A4", "Geschenk: <name>", ...).
    QString toString() const;
    static QStringList toStringList(const QList<ETProductType>& types);
    // "BKQ<id>" for photo books, "YRQ<id - 100>" for calendars, the name for
    // gifts and decorations, "UNKNOWN" otherwise.
    QString articleCode() const;
    static QString articleCode(int id);
    // One of ETProductKind, by the table above.
    int productKind() const;
    // Products never shown as double-page spreads: calendars, gifts and the
    // photo books 18 and 19.
    bool hasSinglePages() const;
    // 4 photo books, 256 calendars, 8 gifts and decorations, 0 otherwise.
    int templateFamilyFlag() const;
    bool isType13() const { return myId == 13; }
    // The article code that the enumeration registry gives to an id.
    QString codeNameOfId(int id) const;

    // The configuration of the family; never null (types of no family use
    // the photo-book configuration, with a warning unless the id is 0).
    ETProductTypeConfig* productTypeConfig() const;

    // Answers of the family configuration for this type.
    int effectiveRotation(int pageIndex, int angle) const;
    int contentRedirect(int pageIndex) const;
    bool showLayoutTab() const;
    bool canHaveFading() const;
    bool canHaveClipart() const;
    bool canHaveBackground() const;
    bool hasBarcodeOnCover() const;
    QList<ETTemplate*> defaultTemplates(const QString& theme, int pageType, int alignment,
                                        bool fallbackToNormal) const;
    int safetyMargin() const;
    bool isGrayscale() const;
    int pageNamingStyle() const;
    int assemblyWay() const;
    bool collegeBlockStyleAlignment() const;
    bool cardStyleAlignment() const;
    bool horizontalPages() const;
    bool hasHole() const;
    bool hasHook() const;
    int numOfSpirals() const;
    bool hasSpiral() const;
    int spacing() const;
    QString variantType() const;
    QStringList variants() const;
    int spineTextWidth(int pages) const;
    int maxFontHeightCorrected(int pages) const;
    QList<ETTemplate*> rapidLayouts() const;
    int editorStartDoublePage() const;
    int sortSequence() const;
    int orientation() const;
    ETPhotoFunSurrounding* surroundingFor(const ETPhotoFunPagePropertiesAbstract* properties, int numOfPages,
                                          int pageNr) const;
    ETPhotoFunPageGeometry bleedMargins(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;
    ETPhotoFunPageGeometry marginsByPageType(const ETProductType& type, int pageType, int alignment, int pageCount) const;

    // Page counts of the family configuration: the first and last allowed
    // count (1 and 0 when there is none) and the difference of the first
    // two (0 with fewer than two). For photo books these are base page
    // counts of the catalogue's books (ETProductFotoBook::pages()).
    int minNumOfPages() const;
    int maxNumOfPages() const;
    int pageStep() const;
    // "defaultSellingPages", or minNumOfPages() when it is 0 or missing.
    int defaultSellingPages() const;
    // The product consists of a single page.
    bool hasOnlyOnePage() const;
    // Pages are printed on one side only.
    bool isSingleSided() const;
    // Page types of a document with that many pages, in page order.
    QList<int> pageTypes(int pages) const;
    // Whether the smallest document starts with a cover page.
    bool firstPageIsSpecial() const;
    // Production page numbers for a page count.
    QList<int> sequenceFor(int pageCount) const;
    // Orders the list (one entry per page) by the production numbers of its
    // page count.
    void sortBySequence(QStringList& list) const;
    // Puts the page files of a multi-page template into the order that the
    // configuration gives for their number; an order that is no arrangement
    // of the pages 1 to n leaves the list unchanged (with a warning), as
    // does a count without an order.
    void orderPages(QStringList& pages) const;
    // Whether the page at the index of the document's page list may take
    // content.
    bool pageCanHaveContent(int pageIndex) const;

    // Binding, its display name and its description.
    int binding() const;
    // Whether the cover of the type's default binding (the first one its
    // configuration lists) is designed in the editor: hardcover, softcover,
    // foil, one-page calendar, booklet, cromolinen, leather and 2048.
    bool hasDesignableCover() const;
    QString bindingName() const;
    QString bindingText() const;
    // The family's type like this one with another binding (photo books; the
    // type with id 0 when there is none); this type for the other families.
    ETProductType typeWithBinding(int binding) const;
    ETProductType typeWithBindingName(const QString& bindingName) const;
    // Types a project of this type may be converted to, for the bindings of
    // the mask (those the document's theme allows), and their bindings and
    // binding names in the same order.
    QList<ETProductType> alternativeProductTypes(int bindingMask) const;
    QList<int> alternativeBindings(int bindingMask) const;
    QStringList alternativeBindingNames(int bindingMask) const;

    // Prices of the catalogue's photo book of this type for a page count:
    // the book with the smallest pageCount() (cover pages included) that is
    // at least pages. -1 when there is no such book.
    int bookPrice(int pages) const;
    int bookPriceForQuantity(int pages, const QPair<int, int>& modelAndQuantity, const ETAPMPriceKey& key) const;
    int bookTransferBasePrice(int pages, const ETAPMPriceKey& key) const;
    int bookTransferUnitPrice(int pages, const ETAPMPriceKey& key) const;
    // What one page step adds: the price of the book with minNumOfPages() +
    // pageStep() base pages (the smallest book with at least that many)
    // minus the price of the type's smallest book; -1 when either is
    // missing. Base pages, the measure of minNumOfPages() and pageStep().
    int pageStepPrice() const;

    // Usable size of a page of the page type, for no particular page count.
    QSize usablePrintSize(int pageType) const;
    // Pixel size of a template preview of a kind (1 layouts, 2 backgrounds,
    // 3 and 4 the other panels).
    QSize templatePreviewSize(int kind) const;
    int templatePreviewColumnWidth() const;
    double aspectRatio(const QSize& size) const;
    // aspectRatio(size) relative to that of a normal page.
    double usableAspectRatio(const QSize& size) const;
    // Factors that scale the usable size of a page type of one type to that
    // of another.
    static QSizeF scaleFactors(const ETProductType& from, const ETProductType& to, int pageType);
    static int orientationOf(const QSize& size);

private:
    int myId;
    QString myName;
    // Remembered configuration (not owned); written by const operations,
    // possibly from several threads.
    mutable std::atomic<ETProductTypeConfig*> myConfig {nullptr};
};

// Consistent with operator==: names count only for gifts and decorations.
size_t qHash(const ETProductType& type, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(ETProductType)

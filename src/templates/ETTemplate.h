#pragma once

#include "ETPriceClass.h"
#include "ETProductType.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateFileParts.h"
#include "ETTemplateLayoutInfo.h"
#include "ETXMLTemplateTarget.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class ETImage;
class ETPhotoFunAreaList;
class ETPhotoFunPage;
class ETTemplateAreaStatistics;
class ETTemplateConfig;

// A layout, background or frame: its name, size (tenths of a millimetre) and
// area definitions, the metadata by which the choosers filter it, its price
// class, where its files lie and the links that join several templates into
// one multi-page template. Made by the template readers; the registry owns
// its templates and never deletes one while the program runs. After loading
// a template is read-only apart from its lazy caches (identifier, image item,
// recoloured picture, preview).
class ETTemplate : public ETXMLTemplateTarget
{
public:
    ETTemplate();
    // A colour variant: a plain template with every field of the source (the
    // chain links and caches included), the configuration and, when the
    // configuration is set, the source as its colour source.
    ETTemplate(const ETTemplate& source, ETTemplateConfig* config);
    ~ETTemplate() override;
    ETTemplate& operator=(const ETTemplate&) = delete;

    virtual QString name() const { return myName; }
    void setName(const QString& name) { myName = name; }

    // Unique name in the registry, drag data and saved references:
    // "name,width,height[,hue,fading],theme", then the picture file, the PDF
    // name, the product text, the product types and ",childOf=" with the
    // previous template's identifier. Computed once and kept, also when the
    // template is linked into a chain afterwards.
    QString identifier() const;
    // The numeric background id by which the registry finds backgrounds.
    int backgroundId() const;
    // "$CONTENT/<price class>/<image path prefix>/<PDF name>".
    QString contentPath() const;
    // Hue and fading of the colour configuration; -1 each without one.
    int hue() const;
    int fading() const;
    bool matchesConfig(const ETTemplateConfig& config) const;
    // Made for a cover page type (a bit of 0x1F4F).
    bool isCoverTemplate() const;
    // The bindings the cover page types stand for.
    int bindings() const;

    // Chains of multi-page templates.
    ETTemplate* previousTemplate() const { return myPrevious; }
    ETTemplate* nextTemplate() const { return myNext; }
    // Links p before this template; a link that would close a loop is refused.
    void setPrevious(ETTemplate* previous);
    // Links next behind this template; joined: the next goes onto the same page.
    void setNextTemplate(ETTemplate* next, bool joined);
    // The next template of the chain goes onto the same page.
    bool stayOnPage() const { return myStayOnPage; }
    void setStayOnPage(bool stayOnPage) { myStayOnPage = stayOnPage; }
    bool isJoined() const { return myStayOnPage; }
    ETTemplate* rootTemplate() const;
    // Pages from this template forward along the chain.
    int pageCount() const;
    bool joinedGroupHasLayout() const;
    bool sameChainAs(const ETTemplate* other) const;

    // A size is given or area definitions are held.
    bool hasLayout() const { return (myWidth >= 0 && myHeight >= 0) || !myAreas.isEmpty(); }
    bool hasFile() const { return !myFileParts.fileName().isEmpty(); }

    // Template categories: frames 0, layouts 1, backgrounds 2, theme contents 3,
    // unknown 4, calendar templates 5.
    int category() const { return myCategory; }
    void setCategory(int category) { myCategory = category; }
    // The raw "product" text and the product types made from it.
    QString product() const { return myProduct; }
    void setProduct(const QString& product) { myProduct = product; }
    QList<ETProductType> products() const { return myProducts; }
    void setProducts(const QList<ETProductType>& products) { myProducts = products; }
    void addProduct(const ETProductType& type) { myProducts.append(type); }
    // No product types, or one of that id.
    bool isForProductType(int id) const;
    // Translated subcategory text (names separated by ",") and its names.
    QString subcategory() const { return mySubcategory; }
    void setSubcategory(const QString& text);
    QSet<QString> subcategories() const { return mySubcategorySet; }
    // The names, empty ones kept, and "Multicolor" translated for multicolour templates.
    QStringList subcategoryList() const;
    // Page-type bits the template is made for; 0 when none is given.
    uint pageTypeMask() const { return myPageTypes; }
    void setPageTypeMask(uint mask) { myPageTypes = mask; }
    QString description() const { return myDescription; }
    void setDescription(const QString& description) { myDescription = description; }
    QString contentName() const { return myContentName; }
    void setContentName(const QString& name) { myContentName = name; }
    // Size in tenths of a millimetre; (-1, -1) when none is given.
    QSize size() const { return QSize(myWidth, myHeight); }
    void setSize(const QSize& size);
    void setTotalSize(const QSize& size) override { setSize(size); }
    int width() const { return myWidth; }
    int height() const { return myHeight; }
    // Orientation flags: portrait 1, landscape 2, square 4, portrait slim 8,
    // landscape slim 16, landscape large 32 (63 all).
    int orientation() const { return myOrientation; }
    void setOrientation(int orientation) { myOrientation = orientation; }
    ETTemplateConfig* colorConfig() const { return myColorConfig; }
    ETTemplate* colorSource() const { return myColorSource; }
    bool isMulticolor() const { return myMulticolor; }
    void setMulticolor(bool multicolor) { myMulticolor = multicolor; }
    int multicolorId() const { return myMulticolorId; }
    void setMulticolorId(int id) { myMulticolorId = id; }
    QString pdfName() const { return myPdfName; }
    void setPdfName(const QString& name) { myPdfName = name; }
    // Page placement given by a template index (7 anywhere).
    int align() const { return myAlign; }
    void setAlign(int align) { myAlign = align; }
    // Repeat rule, 1 once ... 9 on all same-aligned normal pages.
    int repeat() const { return myRepeat; }
    void setRepeat(int repeat) { myRepeat = repeat; }
    int contentNumber() const { return myContentNumber; }
    void setContentNumber(int number) { myContentNumber = number; }
    // Background type bits, content-background 1 by default.
    int backgroundType() const { return myBackgroundType; }
    void setBackgroundType(int type) { myBackgroundType = type; }
    // Extent of the template picture: 0 one page, 1 a spread.
    int imageSize() const { return myImageSize; }
    void setImageSize(int size) { myImageSize = size; }
    int centerDoublePage() const { return myCenterDoublePage; }
    void setCenterDoublePage(int center) { myCenterDoublePage = center; }
    // A spread picture that is never centred on one page ("doNotCenter").
    bool doNotCenter() const { return myDoNotCenter; }
    void setDoNotCenter(bool doNotCenter) { myDoNotCenter = doNotCenter; }
    bool isLocked() const { return myLocked; }
    void setLocked(bool locked) { myLocked = locked; }
    ETPriceClass priceClass() const { return myPriceClass; }
    void setPriceClass(const ETPriceClass& priceClass) { myPriceClass = priceClass; }
    QStringList themes() const { return myThemes; }
    void setThemes(const QStringList& themes) { myThemes = themes; }
    // The first theme id, "" without one.
    QString firstTheme() const { return myThemes.isEmpty() ? QString() : myThemes.first(); }
    // The theme list becomes the one theme.
    void setStringList(const QString& theme) { myThemes = QStringList(theme); }
    // Template item kinds: card 1, game 2, photo book 4, gift or frame 8, ...
    int itemTypes() const { return myItemTypes; }
    void setItemTypes(int types) { myItemTypes = types; }
    QString referenceId() const { return myReferenceId; }
    void setReferenceId(const QString& id) { myReferenceId = id; }
    // Kind of list preview: 0 layout, 1 background, 2 frame, 3 other.
    int autoThumb() const { return myAutoThumb; }
    void setAutoThumb(int kind) { myAutoThumb = kind; }
    // From the lower-cased text: "layout" 0, "background" 1, "frame" 2, else 3.
    void setAutoThumb(const QString& text);

    // Where the template's files lie.
    const ETTemplateFileParts& fileParts() const { return myFileParts; }
    ETTemplateFileParts& fileParts() { return myFileParts; }
    QString fileName() const { return myFileParts.fileName(); }
    void setFileName(const QString& fileName) { myFileParts.setFileName(fileName); }

    const ETTemplateAreaList& areas() const { return myAreas; }
    void setAreas(const ETTemplateAreaList& areas) { myAreas = areas; }
    void appendAreaDefinition(const QDomNode& element, int kind) override;
    // (page width / width, page height / height).
    QPair<double, double> scaleFactorsFor(const QSize& pageSize) const;
    // New areas for the page from the definitions, scaled to the page's size
    // and made for the page's side; the caller owns them. A template without
    // a positive size yields none.
    ETPhotoFunAreaList createAreasForPage(ETPhotoFunPage* page) const;
    bool sameLayoutAs(const ETTemplate* other) const;
    // A new record about the areas; the caller owns it.
    ETTemplateAreaStatistics* areaStatistics() const;
    // What the assistants' layout choice knows of the template, made once
    // from the area statistics; the template keeps it.
    ETTemplateLayoutInfo* layoutInfo() const;

    // The template picture in a size class: 2, 1 with flag 0x80000, 8 (full)
    // with flag 0x2000 (which wins); a colour variant recolours its source's
    // full picture once. A null image when the file cannot be read. Safe
    // when several threads ask at once.
    QImage image(uint flags) const;
    // The list preview, made on first use (GUI thread).
    QImage preview() const;
    // The picture an empty picture area shows, 640 x 480, made once.
    static QImage placeholderPicture();

private:
    ETTemplate(const ETTemplate& source);

    QString computeIdentifier() const;
    QImage renderLayoutPreview() const;
    QImage backgroundPreview() const;
    QImage filePreview() const;

    // A lock that a copied template does not share.
    struct CacheLock
    {
        CacheLock() = default;
        CacheLock(const CacheLock&) {}
        CacheLock& operator=(const CacheLock&) { return *this; }
        std::mutex mutex;
    };

    // The layout record, which a copied template makes afresh.
    struct LayoutInfoCache
    {
        LayoutInfoCache() = default;
        LayoutInfoCache(const LayoutInfoCache&) {}
        LayoutInfoCache& operator=(const LayoutInfoCache&) { return *this; }
        std::unique_ptr<ETTemplateLayoutInfo> info;
    };

    ETTemplateAreaList myAreas;
    mutable QImage myPreview;
    int myAutoThumb = 3;
    mutable ETImage* myImageItem = nullptr;
    mutable QImage myPicture;
    QString myName;
    int myCategory = 4;
    QString myProduct;
    QString mySubcategory;
    QSet<QString> mySubcategorySet;
    uint myPageTypes = 0;
    QString myDescription;
    QString myContentName;
    int myWidth = -1;
    int myHeight = -1;
    int myOrientation = 63;
    ETTemplateConfig* myColorConfig = nullptr;
    ETTemplate* myColorSource = nullptr;
    bool myMulticolor = false;
    int myMulticolorId = 0;
    QString myPdfName;
    int myAlign = 7;
    int myRepeat = 1;
    int myContentNumber = 0;
    int myBackgroundType = 1;
    ETTemplate* myNext = nullptr;
    ETTemplate* myPrevious = nullptr;
    bool myStayOnPage = false;
    int myImageSize = 1;
    int myCenterDoublePage = 1;
    bool myDoNotCenter = false;
    bool myLocked = false;
    ETPriceClass myPriceClass{QStringLiteral("00")};
    QStringList myThemes{QStringLiteral("normal")};
    QList<ETProductType> myProducts;
    int myItemTypes = 0;
    QString myReferenceId;
    mutable QString myIdentifierCache;
    ETTemplateFileParts myFileParts;
    mutable CacheLock myCacheLock;
    mutable LayoutInfoCache myLayoutInfo;
};

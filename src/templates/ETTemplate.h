#pragma once

#include "ETTemplateAreaList.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

class ETPhotoFunAreaList;
class ETPhotoFunPage;

// A layout, background or frame template, with the fields pages and page
// properties read. Made by the template registry (or in code); the registry
// owns its templates.
class ETTemplate
{
public:
    ETTemplate() = default;
    virtual ~ETTemplate();

    // Template categories: frames 0, layouts 1, backgrounds 2, theme contents 3,
    // unknown 4, calendar templates 5.
    int category() const { return myCategory; }
    void setCategory(int category) { myCategory = category; }
    // Mask of the page types the template is made for ("pagetype"); 0 when absent.
    int pageTypeMask() const { return myPageTypeMask; }
    void setPageTypeMask(int mask) { myPageTypeMask = mask; }
    // Background type ("backgroundType"), content-background 1 by default.
    int backgroundType() const { return myBackgroundType; }
    void setBackgroundType(int type) { myBackgroundType = type; }
    // Page selection code ("align"), anywhere (7) by default.
    int align() const { return myAlign; }
    void setAlign(int align) { myAlign = align; }
    bool isLocked() const { return myLocked; }
    void setLocked(bool locked) { myLocked = locked; }
    // A spread picture that is never centred on one page ("doNotCenter").
    bool doNotCenter() const { return myDoNotCenter; }
    void setDoNotCenter(bool doNotCenter) { myDoNotCenter = doNotCenter; }
    QString product() const { return myProduct; }
    void setProduct(const QString& product) { myProduct = product; }
    QString fileName() const { return myFileName; }
    void setFileName(const QString& fileName) { myFileName = fileName; }
    bool hasFile() const { return !myFileName.isEmpty(); }
    QString name() const { return myName; }
    void setName(const QString& name) { myName = name; }
    // "name,background numbers,suffix" as stored in project files.
    QString identifier() const;
    void setIdentifierParts(int firstBackground, int secondBackground, const QString& suffix);

    // Price class ("priceclass") and the theme the template belongs to
    // (lower case; empty for templates of no theme).
    QString priceClass() const { return myPriceClass; }
    void setPriceClass(const QString& code) { myPriceClass = code; }
    QString themeId() const { return myThemeId; }
    void setThemeId(const QString& id) { myThemeId = id.toLower(); }
    // Product types the template is made for; empty for every type.
    QList<int> productTypeIds() const { return myProductTypeIds; }
    void setProductTypeIds(const QList<int>& ids) { myProductTypeIds = ids; }
    bool isForProductType(int id) const { return myProductTypeIds.isEmpty() || myProductTypeIds.contains(id); }
    // Default insertion strategy (0: none, the editor's default).
    int insertionStrategy() const { return myInsertionStrategy; }
    void setInsertionStrategy(int strategy) { myInsertionStrategy = strategy; }

    // A layout: marked as one, a size given or area definitions held.
    bool hasLayout() const { return myHasLayout || (myWidth >= 0 && myHeight >= 0) || !myAreas.isEmpty(); }
    void setHasLayout(bool hasLayout) { myHasLayout = hasLayout; }
    // The next template of a multi-page chain (not owned) and whether it is joined to it.
    ETTemplate* nextTemplate() const { return myNext; }
    bool isJoined() const { return myJoined; }
    void setNextTemplate(ETTemplate* next, bool joined);
    // The first template of the chain this one belongs to.
    ETTemplate* rootTemplate() const;
    // Whether any template of the joined group has a layout.
    bool joinedGroupHasLayout() const;

    // Size in tenths of a millimetre; (-1, -1) when none is given.
    QSize size() const { return QSize(myWidth, myHeight); }
    void setSize(const QSize& size);
    const ETTemplateAreaList& areas() const { return myAreas; }
    void setAreas(const ETTemplateAreaList& areas) { myAreas = areas; }
    // The page's usable size over the template size; (1, 1) for a template without a size.
    QPointF scaleFactorsFor(const QSize& pageSize) const;
    // New areas for the page from the definitions, scaled to the page's
    // usable size and made for the page's side; the caller owns them.
    ETPhotoFunAreaList createAreasForPage(ETPhotoFunPage* page) const;

    // Folder of the template's picture file ("filename" is relative to it
    // unless absolute).
    QString folder() const { return myFolder; }
    void setFolder(const QString& folder) { myFolder = folder; }
    QString imagePath() const;
    // The template picture in a size class: 2, 1 with flag 0x80000, 8 (full)
    // with flag 0x2000; a null image when it cannot be loaded.
    QImage image(uint flags) const;

private:
    int myCategory = 4;
    int myPageTypeMask = 0;
    int myBackgroundType = 1;
    int myAlign = 7;
    bool myLocked = false;
    bool myDoNotCenter = false;
    QString myProduct;
    QString myFileName;
    QString myName;
    int myFirstBackground = 0;
    int mySecondBackground = 0;
    QString mySuffix;
    QString myPriceClass;
    QString myThemeId;
    QList<int> myProductTypeIds;
    int myInsertionStrategy = 0;
    bool myHasLayout = false;
    ETTemplate* myNext = nullptr;
    ETTemplate* myPrevious = nullptr;
    bool myJoined = false;
    int myWidth = -1;
    int myHeight = -1;
    ETTemplateAreaList myAreas;
    QString myFolder;
};

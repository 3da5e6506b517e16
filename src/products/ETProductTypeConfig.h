#pragma once

#include "ETPhotoFunPageGeometry.h"
#include "ETProductType.h"
#include "ETXMLConfig.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <optional>

class ETPhotoFunPagePropertiesAbstract;
class ETPhotoFunSurrounding;
class ETTemplate;
class ETTheme;

// Reader of the configuration file of one product family ("fotobook.xml",
// "calendar.xml", "gift.xml", "deko.xml"): page geometry, feature switches,
// default templates, surroundings, content redirects and inverted rotations
// of every product type of the family. The root element holds one "album"
// section per type, named by the type's article code.
//
// Defaults, redirects and inverted rotations are read once at construction;
// the surroundings (with their pictures) when a page first asks for one, as
// most runs ask a family for its switches and sizes only; every other value
// is read from the section on first request and remembered per type for the
// rest of the run (defaults included). The
// remembered values and the document are guarded by one lock, so the
// configuration may be asked from template-loading jobs and the order thread
// as well as from the GUI thread.
class ETProductTypeConfig : public ETXMLConfig
{
public:
    ~ETProductTypeConfig() override;

    // Reads the file again; values already remembered keep what the file
    // said when they were first asked for.
    void load() override;

    // Page geometry (lengths in tenths of a millimetre).
    virtual ETPhotoFunPageGeometry marginsByPageType(const ETProductType& type, int pageType, int alignment,
                                             int pageCount) const;
    virtual ETPhotoFunPageGeometry margins(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;
    // pageCount -1: no particular page count.
    virtual QSize usablePrintSize(const ETProductType& type, int pageType, int pageCount) const;
    // The first surrounding of the family that is responsible for the page;
    // null when none is. The configuration keeps ownership.
    virtual ETPhotoFunSurrounding* surroundingFor(const ETPhotoFunPagePropertiesAbstract* properties,
                                                  int numOfPages, int pageNr) const;
    // The same for a page given by its values (a page of any area kind).
    virtual ETPhotoFunSurrounding* surroundingFor(const ETProductType& type, int pageType, const ETTheme& theme,
                                                  int alignment, int numOfPages, int pageNr) const;
    virtual int safetyMargin(const ETProductType& type) const;
    virtual int bleedMargin(const ETProductType& type) const;
    virtual int bleedMarginCover(const ETProductType& type) const;
    virtual int coverExtraVertical(const ETProductType& type) const;
    virtual int coverExtraHorizontal(const ETProductType& type) const;
    virtual int normalPageHorizontalClamp(const ETProductType& type) const;
    // Values of the "spines" entry of a page count (read anew on every call).
    virtual int maxFontHeightCorrected(const ETProductType& type, int pageCount) const;
    virtual int spineWidth(const ETProductType& type, int pageCount) const;
    virtual int spineTextWidth(const ETProductType& type, int pageCount) const;

    virtual bool hasSpiral(const ETProductType& type) const;
    virtual int numOfSpirals(const ETProductType& type) const;
    virtual bool hasHook(const ETProductType& type) const;
    virtual bool hasHole(const ETProductType& type) const;
    virtual bool cardStyleAlignment(const ETProductType& type) const;
    virtual bool collegeBlockStyleAlignment(const ETProductType& type) const;
    virtual bool horizontalPages(const ETProductType& type) const;
    virtual bool verticalPages(const ETProductType& type) const;
    // The templates a page of the page type and alignment gets by default in
    // the theme, optionally falling back to the theme "normal". Templates
    // belong to the template registry.
    virtual QList<ETTemplate*> defaultTemplates(const ETProductType& type, const QString& theme, int pageType,
                                                int alignment, bool fallbackToNormal) const;
    // 1 client, 2 factory, 0 any other word.
    virtual int assemblyWay(const ETProductType& type) const;

    // Feature switches.
    bool canHaveBackground(const ETProductType& type) const;
    bool canHaveClipart(const ETProductType& type) const;
    bool canHaveFading(const ETProductType& type) const;
    bool showLayoutTab(const ETProductType& type) const;
    bool hasBarcodeOnCover(const ETProductType& type) const;

    // Size class of "space" (63 when missing or unknown).
    int space(const ETProductType& type) const;
    // Number of pictures the assistant places at least on a page.
    int spacing(const ETProductType& type) const;
    int sortSequence(const ETProductType& type) const;
    int editorStartDoublePage(const ETProductType& type) const;
    int pageNamingStyle(const ETProductType& type) const;
    bool isGrayscale(const ETProductType& type) const;
    // Pages of a gift or decoration product.
    int numOfNormalPages(const ETProductType& type) const;
    QStringList variants(const ETProductType& type) const;
    QString variantType(const ETProductType& type) const;
    QList<ETTemplate*> rapidLayouts(const ETProductType& type) const;
    QList<int> rapidLayoutImageCounts(const ETProductType& type) const;
    // Orientation bits; 63 for a type without section.
    int orientation(const ETProductType& type) const;

    // The page index that content dropped on a page goes to.
    int contentRedirect(const ETProductType& type, int from) const;
    // The rotation with 90 and 270 exchanged on the pages listed as inverted.
    int effectiveRotation(const ETProductType& type, int pageIndex, int rotation) const;

    // Page counts a product of the type may be ordered with, ascending; the
    // families answer them (empty here). The first and the last entry are
    // remembered per type for the run.
    virtual QList<int> pageCounts(const ETProductType& type) const;
    // The first allowed page count; 1 when there is none.
    int minNumOfPages(const ETProductType& type) const;
    // The last allowed page count; 0 when there is none.
    int maxNumOfPages(const ETProductType& type) const;
    // The second allowed page count minus the first; 0 with fewer than two.
    int pageStep(const ETProductType& type) const;
    // The binding ("binding"; a word the binding table does not know reads
    // as the gift binding 128), remembered per type.
    int binding(const ETProductType& type) const;
    // The first binding the type's section lists (its default binding); 0
    // when it lists none or one the binding table does not know.
    int firstBinding(const ETProductType& type) const;
    // "defaultSellingPages"; minNumOfPages when it is 0 or missing.
    int defaultSellingPages(const ETProductType& type) const;
    // Whether the product has a single page: here, a minimum of one page.
    virtual bool onePage(const ETProductType& type) const;
    // Whether the pages are printed on one side only: never for photo books
    // (this answer); calendars, gifts and decorations with the binding 16 or
    // 64.
    virtual bool singleSided(const ETProductType& type) const;
    virtual bool doubleSided(const ETProductType& type) const;
    // The page types of a document of pageCount pages, in page order, from
    // the section's "pages" list; a calendar or normal-pages placeholder
    // stands for pageCount normal pages. A name the page-type table does not
    // know is left out with a warning.
    virtual QList<int> pageTypes(const ETProductType& type, int pageCount) const;
    // Whether the first page type of the smallest document is a cover.
    bool firstPageIsSpecial(const ETProductType& type) const;
    // Display name and description of the binding.
    QString bindingName(const ETProductType& type) const;
    QString bindingText(const ETProductType& type) const;

    // The types a project of the type may be converted to, given the
    // bindings allowed (a mask of binding values). Here, and for calendars,
    // gifts and decorations: the type rebuilt from its id alone. Photo books
    // answer the family's matching types.
    virtual QList<ETProductType> alternativeProductTypes(const ETProductType& type, int bindingMask) const;
    // The binding and its display name of each alternative, in order.
    QList<int> alternativeBindings(const ETProductType& type, int bindingMask) const;
    QStringList alternativeBindingNames(const ETProductType& type, int bindingMask) const;
    // The family's type like this one with another binding; here, and for
    // calendars, gifts and decorations, the type itself.
    virtual ETProductType typeWithBinding(const ETProductType& type, int binding) const;
    // The smallest binding whose display name is the text; 0 when none.
    static int bindingFromName(const QString& name);
    ETProductType typeWithBindingName(const ETProductType& type, const QString& name) const;
    // The one family type whose orientation, binding and size class meet
    // the masks; the first in file order (after a warning) when several do,
    // the type with id 0 when none does.
    ETProductType productWith(int sizeClass, int bindingMask, int orientationMask) const;
    // The family's type that is sold in place of an older article code: the
    // one whose section lists the former type's code in "replaces" (codes
    // separated by commas); the type with id 0 when no section does. A
    // project saved with the former code opens as that type.
    ETProductType typeReplacing(const ETProductType& former) const;

    // The production numbers of the pages of a document of pageCount pages
    // ("productionnumbering", continued by counting on).
    QList<int> sequenceFor(const ETProductType& type, int pageCount) const;
    // The order of the page files of a template of pageCount pages: the
    // numbers (from 1) that the "pageorder" child of "pageorders" whose
    // "pages" is the count lists, separated by commas; empty when the type
    // gives none for that count.
    QList<int> pageOrder(const ETProductType& type, int pageCount) const;
    // Whether the page at the index (position in the document's page list)
    // may take content: when "pageswithcontent" lists it, or lists nothing.
    bool pageCanHaveContent(const ETProductType& type, int pageIndex) const;

    // The types of the family, one per section, in file order.
    QList<ETProductType> productTypes() const { return myTypes; }

protected:
    // Loads the file (falling back to "default.xml") and reads the tables.
    explicit ETProductTypeConfig(const QString& fileName);

    virtual void readDefaults();
    // Reads the surroundings; called once, with the lock held, by the first
    // surroundingFor.
    virtual void readSurroundings();
    virtual void contentRedirects();
    virtual void invertRotations();

    // Whether the binding prints on one side (16 single-sided calendar, 64
    // one-page calendar): what the families other than photo books answer
    // for singleSided.
    bool hasOneSidedBinding(const ETProductType& type) const;

    // The type's section: the first child element of the root whose "name"
    // is the type's article code; null when there is none.
    QDomElement albumElement(const ETProductType& type) const;
    // Attributes of the section, remembered per type and name. The default
    // text stands for a missing attribute, not for an empty one.
    QString stringValue(const ETProductType& type, const QString& name, const QString& defaultText = QString()) const;
    int intValue(const ETProductType& type, const QString& name) const;
    bool boolValue(const ETProductType& type, const QString& name, bool defaultValue) const;

    // Guards the remembered values and every read of the document.
    mutable std::recursive_mutex myLock;

private:
    // What is remembered of one type.
    struct Memo
    {
        std::optional<bool> horizontalPages;
        std::optional<int> orientation;
        std::optional<int> bleedMargin;
        std::optional<int> bleedMarginCover;
        std::optional<int> safetyMargin;
        std::optional<int> normalPageHorizontalClamp;
        std::optional<int> pageNamingStyle;
        std::optional<int> minNumOfPages;
        std::optional<int> maxNumOfPages;
        std::optional<int> binding;
        QMap<QPair<int, int>, QSize> usableSizes;
        QHash<QString, int> ints;
        QHash<QString, bool> bools;
        QHash<QString, QString> strings;
    };

    struct DefaultsKey
    {
        ETProductType type;
        QString theme;
        int pageType;
        int alignment;
        bool operator==(const DefaultsKey& other) const
        {
            return type == other.type && theme == other.theme && pageType == other.pageType
                && alignment == other.alignment;
        }
    };
    friend size_t qHash(const DefaultsKey& key, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, key.type, key.theme, key.pageType, key.alignment);
    }

    // The record of a type; the caller holds the lock.
    Memo& memo(const ETProductType& type) const;
    int memoisedInt(const ETProductType& type, std::optional<int> Memo::*field, const QString& name) const;
    int spineValue(const ETProductType& type, int pageCount, const QString& name) const;
    // The integers of a comma-separated element text of the section.
    QList<int> numberList(const ETProductType& type, const QString& element) const;
    QStringList defaultIdentifiers(const DefaultsKey& key, bool* found) const;
    // The surroundings, read on the first call.
    QList<ETPhotoFunSurrounding*> surroundings() const;
    // The sections the start-up readers walk: the first "album" child of
    // the root and every node after it.
    QList<QDomNode> sections() const;

    mutable std::map<ETProductType, Memo> myCache;
    QHash<DefaultsKey, QStringList> myDefaults;
    QList<ETProductType> myTypes;
    // The family's surroundings once read (mySurroundingsRead, under the lock).
    QList<ETPhotoFunSurrounding*> mySurroundings;
    bool mySurroundingsRead = false;
    QMap<ETProductType, QList<QPair<int, int>>> myRedirects;
    QMap<ETProductType, QList<int>> myInverted;
};

// The one place that translates the words of the program's files into the
// model's enumerations and back.
#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETEnumTable.h"

#include <QList>
#include <QString>

// A process-wide set of enumeration tables, filled once when the registry is
// created and only read afterwards; every look-up may run on any thread.
// Words are compared without regard to case. A word without a row gives the
// table's default value, a value without a row the table's default name.
// Flag operations read comma-separated word lists and take and return the
// plain int of the flag set.
class ETEnumRegistry
{
public:
    // The registry, created on the first call; it lives until the process ends.
    static ETEnumRegistry* instance();
    // How many registries were ever built (one at most); for diagnostics.
    static int constructionCount();

    ETEnumRegistry(const ETEnumRegistry&) = delete;
    ETEnumRegistry& operator=(const ETEnumRegistry&) = delete;

    // Article code of a product type number.
    QString productTypeIdToString(int productTypeId) const;
    // Product type number of an article code; 0 for a code without a row.
    int productTypeIdFromArticleCode(const QString& code) const;

    ETStartScreenActionType startScreenActionFromString(const QString& name) const;

    ETOrientation orientationFromString(const QString& name) const;
    QString orientationToString(ETOrientation orientation) const;

    ETPageNumberingRule pageNumberingRuleFromString(const QString& name) const;

    ETPhotoFunPageType pageTypeFromString(const QString& name) const;
    QString pageTypeToString(ETPhotoFunPageType pageType) const;
    QList<ETPhotoFunPageType> pageTypesFromString(const QString& names) const;

    ETCalendariumLayout calendariumLayoutFromString(const QString& name) const;
    QString calendariumLayoutToString(ETCalendariumLayout layout) const;

    int calendariumRenderFlagsFromString(const QString& names) const;
    QString calendariumRenderFlagsToString(int flags) const;

    ETCalendariumCellType calendariumCellTypeFromString(const QString& name) const;
    QString calendariumCellTypeToString(ETCalendariumCellType cellType) const;

    ETCalendariumAreaShape calendariumAreaShapeFromString(const QString& name) const;
    QString calendariumAreaShapeToString(ETCalendariumAreaShape shape) const;

    Qt::Alignment alignmentFromString(const QString& names) const;
    QString alignmentToString(Qt::Alignment alignment) const;

    int calendariumBordersFromString(const QString& names) const;
    QString calendariumBordersToString(int borders) const;

    int templateKindsFromString(const QString& names) const;
    QString templateKindToString(ETTemplateKind kind) const;

    int positionsFromString(const QString& names) const;
    int surroundingKindsFromString(const QString& names) const;
    int sizeClassesFromString(const QString& names) const;

    int bindingsFromString(const QString& names) const;
    QString bindingsToString(int bindings) const;

    int assemblyWayFromString(const QString& names) const;
    int pageNamingStyleFromString(const QString& names) const;

    ETProductGroup productGroupFromString(const QString& name) const;
    QString productGroupsToString(int groups) const;

    // Product type number of a format name or an article code.
    int productTypeIdFromFormatName(const QString& name) const;

    ETPhotoFunAreaType areaTypeFromString(const QString& name) const;
    QString areaTypesToString(int areaTypes) const;

    ETShape shapeFromString(const QString& name) const;

    // Warns with the word when it names no category.
    ETTemplateCategory templateCategoryFromString(const QString& name) const;

    ETPhotoFunBackgroundPosition backgroundPositionFromString(const QString& name) const;
    QString backgroundPositionsToString(int positions) const;

    int decorationTypesFromString(const QString& names) const;
    // The kind of one decoration word (any case); 0 for a word without a row.
    ETDecorationType decorationTypeFromString(const QString& name) const;
    int connectStrategyFromString(const QString& names) const;

private:
    ETEnumRegistry();

    ETEnumTable<int> myArticleCodes;
    ETEnumTable<ETStartScreenActionType> myStartScreenActions;
    ETEnumTable<ETOrientation> myOrientations;
    ETEnumTable<ETPageNumberingRule> myPageNumberingRules;
    ETEnumTable<ETPhotoFunPageType> myPageTypes;
    ETEnumTable<ETCalendariumLayout> myCalendariumLayouts;
    ETEnumTable<ETCalendariumRenderFlag> myCalendariumRenderFlags;
    ETEnumTable<ETCalendariumCellType> myCalendariumCellTypes;
    ETEnumTable<ETCalendariumAreaShape> myCalendariumAreaShapes;
    ETEnumTable<Qt::Alignment> myAlignments;
    ETEnumTable<ETCalendariumBorder> myCalendariumBorders;
    ETEnumTable<ETTemplateKind> myTemplateKinds;
    ETEnumTable<ETPagePosition> myPagePositions;
    ETEnumTable<ETSurroundingKind> mySurroundingKinds;
    ETEnumTable<ETSizeClass> mySizeClasses;
    ETEnumTable<ETPhotoFunBinding> myBindings;
    ETEnumTable<ETAssemblyWay> myAssemblyWays;
    ETEnumTable<ETPageNamingStyle> myPageNamingStyles;
    ETEnumTable<ETProductGroup> myProductGroups;
    ETEnumTable<int> myFormatNames;
    ETEnumTable<ETPhotoFunAreaType> myAreaTypes;
    ETEnumTable<ETShape> myShapes;
    ETEnumTable<ETTemplateCategory> myTemplateCategories;
    ETEnumTable<ETPhotoFunBackgroundPosition> myBackgroundPositions;
    ETEnumTable<ETDecorationType> myDecorationTypes;
    ETEnumTable<ETConnectStrategy> myConnectStrategies;
};

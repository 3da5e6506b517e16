/*
 * Translates between the words the files use and the program's enum values and product type
 * numbers. Each kind of word has a row array, which the constructor copies into a lookup table of
 * its own, mostly together with the answers for what has no row. After that the public methods
 * only read, each passing its argument to one table through a single-word, list or flag-mask
 * lookup. The one shared registry comes from instance(); a counter beside it tells how many were
 * constructed. Row order matters, because it settles which word is written for a value that
 * several rows share.
 */
#include "ETEnumRegistry.h"

#include <QDebug>

#include <atomic>
#include <cstddef>

namespace {

// One row of a table: the word as the files write it and its value.
template <typename T>
struct ETEnumRow
{
    // Points at a string literal; the row owns nothing, and addRows makes the QString from its
    // UTF-8 bytes.
    const char* name;
    T value;
};

// Both arguments fix T, so rows of one enum cannot be put into the table of another: that does not
// compile. The two int tables are the exception and could be mixed up. The row count comes from
// the array's type, so a new row needs no second number kept in step.
template <typename T, std::size_t N>
void addRows(ETEnumTable<T>& table, const ETEnumRow<T> (&rows)[N])
{
    for (const ETEnumRow<T>& row : rows)
        table.add(QString::fromUtf8(row.name), row.value);
}

// Lives outside the registry, so constructionCount() can read it without creating one. Atomic,
// since the first use may come from a worker.
std::atomic<int> g_constructions {0};

// The rows of every table in the table's order: value-to-word answers the
// first row of a value, and flag lists are written in this order.

// Article code -> product type number. Photo books keep their number,
// calendars are 100 + their number, every poster code is the poster type 402
// (which is written as the first poster code).
const ETEnumRow<int> articleCodeRows[] = {
    {"BKQ6", 6},
    {"BKQ7", 7},
    {"BKQ8", 8},
    {"BKQ9", 9},
    {"BKQ10", 10},
    {"BKQ11", 11},
    {"BKQ13", 13},
    {"BKQ14", 14},
    {"BKQ15", 15},
    {"BKQ16", 16},
    {"BKQ17", 17},
    {"BKQ18", 18},
    {"BKQ19", 19},
    {"BKQ28", 28},
    {"BKQ29", 29},
    {"BKQ30", 30},
    {"BKQ31", 31},
    {"BKQ32", 32},
    {"BKQ35", 35},
    {"BKQ37", 37},
    {"BKQ38", 38},
    {"BKQ39", 39},
    {"BKQ40", 40},
    {"BKQ41", 41},
    {"YRQ6", 106},
    {"YRQ7", 107},
    {"YRQ8", 108},
    {"YRQ9", 109},
    {"YRQ10", 110},
    {"YRQ11", 111},
    {"YRQ12", 112},
    {"YRQ13", 113},
    {"DKQ101", 402},
    {"DKQ102", 402},
    {"DKQ103", 402},
    {"DKQ104", 402},
    {"DKQ105", 402},
};

// The second word is a whole phrase with a full stop; it is a row like the others, so
// STARTSCREEN_ACTION_UNKNOWN can also be read from a text.
const ETEnumRow<ETStartScreenActionType> startScreenActionRows[] = {
    {"newgroup", STARTSCREEN_ACTION_NEWGROUP},
    {"unbekannte Aktion.", STARTSCREEN_ACTION_UNKNOWN},
    {"open", STARTSCREEN_ACTION_OPEN},
    {"new", STARTSCREEN_ACTION_NEW},
    {"info", STARTSCREEN_ACTION_INFO},
};

// ORIENTATION_NONE has no row: it comes up as the default for a word not listed here.
const ETEnumRow<ETOrientation> orientationRows[] = {
    {"quadratic", ORIENTATION_QUADRATIC},
    {"landscape_large", ORIENTATION_LANDSCAPE_LARGE},
    {"landscape", ORIENTATION_LANDSCAPE},
    {"landscape_slim", ORIENTATION_LANDSCAPE_SLIM},
    {"portrait_slim", ORIENTATION_PORTRAIT_SLIM},
    {"portrait", ORIENTATION_PORTRAIT},
};

// cover_is_0 is a row and also the table's default, so an unlisted word cannot be told from it
// afterwards.
const ETEnumRow<ETPageNumberingRule> pageNumberingRuleRows[] = {
    {"ignore_cover", PAGENUMBERING_IGNORE_COVER},
    {"calendar_duplex", PAGENUMBERING_CALENDAR_DUPLEX},
    {"calendar_simplex", PAGENUMBERING_CALENDAR_SIMPLEX},
    {"cover_is_0", PAGENUMBERING_COVER_IS_0},
    {"cover_is_1", PAGENUMBERING_COVER_IS_1},
};

// Several words share a type, and the first one listed is the one written back. FRONTCOVER is read
// from clampcoverfront and hardcoverfront and written as clampcoverfront; BACKCOVER comes back as
// hardcoverback, FOILCOVER as foilcoverfront, NORMALPAGE as normal and EMPTYPAGE as empty. Moving
// a row can therefore change what is written. The spelling "calender" in two of the words is text
// to be matched and has to stay.
const ETEnumRow<ETPhotoFunPageType> pageTypeRows[] = {
    {"calendarback", CALENDARBACK},
    {"foilcoverfront", FOILCOVER},
    {"simplexmonthcalendar", SIMPLEXMONTHCALENDAR},
    {"hardcoverback", BACKCOVER},
    {"spine", SPINE},
    {"empty", EMPTYPAGE},
    {"foilcover", FOILCOVER},
    {"leather", LEATHER},
    {"clampcoverback", BACKCOVER},
    {"calendercoverfront", CALENDARFRONT},
    {"normalpages", NORMALPAGES},
    {"calendercoverback", CALENDARBACK},
    {"clampcoverfront", FRONTCOVER},
    {"holepageextra", HOLEPAGEEXTRA},
    {"normal", NORMALPAGE},
    {"calendarfront", CALENDARFRONT},
    {"holepagebackside", HOLEPAGEBACKSIDE},
    {"hardcoverfront", FRONTCOVER},
    {"fullcover", FULLCOVER},
    {"emptypage", EMPTYPAGE},
    {"holepagefront", HOLEPAGEFRONT},
    {"simplexyearcalendar", SIMPLEXYEARCALENDAR},
    {"all", ALLPAGETYPES},
    {"foilcoverback", FOILCOVER},
    {"duplexmonthcalendar", DUPLEXMONTHCALENDAR},
    {"normalpage", NORMALPAGE},
    {"cromolinen", CROMOLINEN},
};

// The words equal the enumerators' names, but they are text: renaming an enumerator must leave the
// string alone, or files already written no longer match.
const ETEnumRow<ETCalendariumLayout> calendariumLayoutRows[] = {
    {"CALENDAR_ONE_COLUMN_PER_WEEK", CALENDAR_ONE_COLUMN_PER_WEEK},
    {"CALENDAR_YEAR", CALENDAR_YEAR},
    {"CALENDAR_MONTH_ONLY", CALENDAR_MONTH_ONLY},
    {"CALENDAR_ONE_DAY_PER_ROW", CALENDAR_ONE_DAY_PER_ROW},
    {"CALENDAR_ONE_WEEK_PER_ROW", CALENDAR_ONE_WEEK_PER_ROW},
    {"CALENDAR_TWO_WEEKS", CALENDAR_TWO_WEEKS},
    {"CALENDAR_YEAR_ONLY", CALENDAR_YEAR_ONLY},
    {"CALENDAR_ONE_ROW", CALENDAR_ONE_ROW},
};

// A set of these flags is written in the order of the rows, whatever order it was read in. With
// the month-short and borders flags set, the month word comes first, as its row stands above.
// CALENDAR_RENDER_NOTHING has a row here and is the default as well.
const ETEnumRow<ETCalendariumRenderFlag> calendariumRenderFlagRows[] = {
    {"CALENDAR_RENDER_MONTH_SHORT", CALENDAR_RENDER_MONTH_SHORT},
    {"CALENDAR_RENDER_COMMENTS", CALENDAR_RENDER_COMMENTS},
    {"CALENDAR_RENDER_MONTH_LONG", CALENDAR_RENDER_MONTH_LONG},
    {"CALENDAR_RENDER_BORDERS", CALENDAR_RENDER_BORDERS},
    {"CALENDAR_RENDER_COMMENTS_ON_TOP", CALENDAR_RENDER_COMMENTS_ON_TOP},
    {"CALENDAR_RENDER_MULTIPLE_COMMENTS_LAYOUT_VERTICAL", CALENDAR_RENDER_MULTIPLE_COMMENTS_LAYOUT_VERTICAL},
    {"CALENDAR_RENDER_NOTHING", CALENDAR_RENDER_NOTHING},
    {"CALENDAR_RENDER_YEAR_SHORT", CALENDAR_RENDER_YEAR_SHORT},
    {"CALENDAR_RENDER_DAYS", CALENDAR_RENDER_DAYS},
    {"CALENDAR_RENDER_YEAR_SCHOOL", CALENDAR_RENDER_YEAR_SCHOOL},
    {"CALENDAR_RENDER_YEAR_LONG", CALENDAR_RENDER_YEAR_LONG},
    {"CALENDAR_RENDER_DAYS_OF_WEEK_SHORT", CALENDAR_RENDER_DAYS_OF_WEEK_SHORT},
    {"CALENDAR_RENDER_WEEK_OF_YEAR", CALENDAR_RENDER_WEEK_OF_YEAR},
    {"CALENDAR_RENDER_DAYS_OF_WEEK_ONLY_IN_FRONT", CALENDAR_RENDER_DAYS_OF_WEEK_ONLY_IN_FRONT},
    {"CALENDAR_RENDER_DAYS_OF_WEEK", CALENDAR_RENDER_DAYS_OF_WEEK},
    {"CALENDAR_RENDER_ALL_YEARS", CALENDAR_RENDER_ALL_YEARS},
    {"CALENDAR_RENDER_NO_EMPTY_WEEKS", CALENDAR_RENDER_NO_EMPTY_WEEKS},
    {"CALENDAR_RENDER_MULTIPLE_COMMENTS_LAYOUT_HORIZONTAL", CALENDAR_RENDER_MULTIPLE_COMMENTS_LAYOUT_HORIZONTAL},
    {"CALENDAR_RENDER_YEARS", CALENDAR_RENDER_YEARS},
    {"CALENDAR_RENDER_MONTH_NUMBER", CALENDAR_RENDER_MONTH_NUMBER},
    {"CALENDAR_RENDER_COMMENTS_SEPARATE", CALENDAR_RENDER_COMMENTS_SEPARATE},
    {"CALENDAR_RENDER_TITLE", CALENDAR_RENDER_TITLE},
};

// CALENDAR_CELL_TYPE_UNKNOWN has no row and is reached through the default the constructor sets.
const ETEnumRow<ETCalendariumCellType> calendariumCellTypeRows[] = {
    {"CALENDAR_CELL_TYPE_DAY_OF_WEEK", CALENDAR_CELL_TYPE_DAY_OF_WEEK},
    {"CALENDAR_CELL_TYPE_EXTRA_INFORMATION", CALENDAR_CELL_TYPE_EXTRA_INFORMATION},
    {"CALENDAR_CELL_TYPE_WEEK_OF_YEAR", CALENDAR_CELL_TYPE_WEEK_OF_YEAR},
    {"CALENDAR_CELL_TYPE_TITLE", CALENDAR_CELL_TYPE_TITLE},
    {"CALENDAR_CELL_TYPE_WEEKDAY", CALENDAR_CELL_TYPE_WEEKDAY},
    {"CALENDAR_CELL_TYPE_HEAD_SATURDAY", CALENDAR_CELL_TYPE_HEAD_SATURDAY},
    {"CALENDAR_CELL_TYPE_MONTH", CALENDAR_CELL_TYPE_MONTH},
    {"CALENDAR_CELL_TYPE_HEAD_EMPTY", CALENDAR_CELL_TYPE_HEAD_EMPTY},
    {"CALENDAR_CELL_TYPE_COMMENT", CALENDAR_CELL_TYPE_COMMENT},
    {"CALENDAR_CELL_TYPE_SUNDAY", CALENDAR_CELL_TYPE_SUNDAY},
    {"CALENDAR_CELL_TYPE_EMPTY", CALENDAR_CELL_TYPE_EMPTY},
    {"CALENDAR_CELL_TYPE_SATURDAY", CALENDAR_CELL_TYPE_SATURDAY},
    {"CALENDAR_CELL_TYPE_SPECIAL_DAY", CALENDAR_CELL_TYPE_SPECIAL_DAY},
    {"CALENDAR_CELL_TYPE_YEAR", CALENDAR_CELL_TYPE_YEAR},
    {"CALENDAR_CELL_TYPE_HEAD_SUNDAY", CALENDAR_CELL_TYPE_HEAD_SUNDAY},
    {"CALENDAR_CELL_TYPE_HEAD_WEEKDAY", CALENDAR_CELL_TYPE_HEAD_WEEKDAY},
};

// The rectangle is also the default, so an unlisted word gives a rectangle and a circle has to be
// named.
const ETEnumRow<ETCalendariumAreaShape> calendariumAreaShapeRows[] = {
    {"CALENDAR_AREA_RECT", CALENDAR_AREA_RECT},
    {"CALENDAR_AREA_CIRCLE", CALENDAR_AREA_CIRCLE},
};

// The toolkit's alignment flags. The masks are built here from their parts:
// the toolkit's own vertical mask also holds the baseline flag.
const ETEnumRow<Qt::Alignment> alignmentRows[] = {
    {"alignhcenter", Qt::AlignHCenter},
    {"alignvcenter", Qt::AlignVCenter},
    {"alignabsolute", Qt::AlignAbsolute},
    {"alignjustify", Qt::AlignJustify},
    {"aligntop", Qt::AlignTop},
    {"alignbottom", Qt::AlignBottom},
    {"aligntrailing", Qt::AlignTrailing},
    {"alignhorizontal_mask", Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify | Qt::AlignAbsolute},
    {"alignleft", Qt::AlignLeft},
    {"aligncenter", Qt::AlignVCenter | Qt::AlignHCenter},
    {"alignright", Qt::AlignRight},
    {"alignleading", Qt::AlignLeading},
    {"alignvertical_mask", Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter},
};

// Files write the border names in two spellings.
const ETEnumRow<ETCalendariumBorder> calendariumBorderRows[] = {
    {"CALENDER_BORDER_TOP", CALENDAR_BORDER_TOP},
    {"CALENDER_BORDER_LEFT", CALENDAR_BORDER_LEFT},
    {"CALENDER_BORDER_ALL", CALENDAR_BORDER_ALL},
    {"CALENDAR_BORDER_LEFT", CALENDAR_BORDER_LEFT},
    {"CALENDAR_BORDER_TOP", CALENDAR_BORDER_TOP},
    {"CALENDAR_BORDER_RIGHT", CALENDAR_BORDER_RIGHT},
    {"CALENDAR_BORDER_ALL", CALENDAR_BORDER_ALL},
    {"CALENDER_BORDER_BOTTOM", CALENDAR_BORDER_BOTTOM},
    {"CALENDER_BORDER_RIGHT", CALENDAR_BORDER_RIGHT},
    {"CALENDAR_BORDER_BOTTOM", CALENDAR_BORDER_BOTTOM},
};

// These rows serve two lookups: templateKindsFromString takes several words at once and answers a
// mask, templateKindToString writes a single kind.
const ETEnumRow<ETTemplateKind> templateKindRows[] = {
    {"card", TEMPLATE_KIND_CARD},
    {"game", TEMPLATE_KIND_GAME},
    {"yearcalendar", TEMPLATE_KIND_YEARCALENDAR},
    {"calendar", TEMPLATE_KIND_CALENDAR},
    {"invisible", TEMPLATE_KIND_INVISIBLE},
    {"fotobook", TEMPLATE_KIND_FOTOBOOK},
    {"frame", TEMPLATE_KIND_FRAME},
    {"fotobookpreview", TEMPLATE_KIND_FOTOBOOKPREVIEW},
    {"calendarpreview", TEMPLATE_KIND_CALENDARPREVIEW},
    {"gift", TEMPLATE_KIND_GIFT},
};

// The words are read as a mask by positionsFromString; the registry has no method that writes them
// back, so the row order shows in no written text.
const ETEnumRow<ETPagePosition> pagePositionRows[] = {
    {"top", PAGE_POSITION_TOP},
    {"center", PAGE_POSITION_CENTER},
    {"middle", PAGE_POSITION_MIDDLE},
    {"left", PAGE_POSITION_LEFT},
    {"right", PAGE_POSITION_RIGHT},
    {"fullpage", PAGE_POSITION_FULLPAGE},
    {"bottom", PAGE_POSITION_BOTTOM},
};

// The words calendar, frame and gift also occur among the template kinds, with values of another
// enum. Which meaning a word has depends on the method that is asked, so the tables must stay
// apart.
const ETEnumRow<ETSurroundingKind> surroundingKindRows[] = {
    {"calendar", SURROUNDING_CALENDAR},
    {"book", SURROUNDING_BOOK},
    {"frame", SURROUNDING_FRAME},
    {"border", SURROUNDING_BORDER},
    {"collegeblock", SURROUNDING_COLLEGEBLOCK},
    {"photopaperbook", SURROUNDING_PHOTOPAPERBOOK},
    {"gift", SURROUNDING_GIFT},
};

// The word any has no row; the constructor gives it as the default name, with SIZE_CLASS_ANY as
// the default value.
const ETEnumRow<ETSizeClass> sizeClassRows[] = {
    {"900cm2", SIZE_CLASS_900CM2},
    {"1200cm2", SIZE_CLASS_1200CM2},
    {"600cm2", SIZE_CLASS_600CM2},
    {"400cm2", SIZE_CLASS_400CM2},
    {"xl", SIZE_CLASS_XL},
    {"300cm2", SIZE_CLASS_300CM2},
    {"200cm2", SIZE_CLASS_200CM2},
    {"normal", SIZE_CLASS_NORMAL},
};

// bindingsToString writes a set in this order: for cromolinen and hardcover together, CROMOLINEN
// comes first. GIFT is a row and the default too, so the result does not show whether it was
// named.
const ETEnumRow<ETPhotoFunBinding> bindingRows[] = {
    {"CROMOLINEN", BINDING_CROMOLINEN},
    {"LEATHER", BINDING_LEATHER},
    {"CALENDAR_DUPLEX", BINDING_CALENDAR_DUPLEX},
    {"CLAMP", BINDING_CLAMP},
    {"HARDCOVER", BINDING_HARDCOVER},
    {"CALENDAR_SIMPLEX", BINDING_CALENDAR_SIMPLEX},
    {"BOOKLET", BINDING_BOOKLET},
    {"FOIL", BINDING_FOIL},
    {"SOFTCOVER", BINDING_SOFTCOVER},
    {"CALENDAR_ONE_PAGE", BINDING_CALENDAR_ONE_PAGE},
    {"GIFT", BINDING_GIFT},
};

// Read through the flag lookup, so one text may name both words.
const ETEnumRow<ETAssemblyWay> assemblyWayRows[] = {
    {"factory", ASSEMBLY_WAY_FACTORY},
    {"client", ASSEMBLY_WAY_CLIENT},
};

const ETEnumRow<ETPageNamingStyle> pageNamingStyleRows[] = {
    {"MEMORY", PAGE_NAMING_MEMORY},
    {"BOTH_SIDED_CARD", PAGE_NAMING_BOTH_SIDED_CARD},
    {"SINGLE_SIDED_CARD", PAGE_NAMING_SINGLE_SIDED_CARD},
    {"CALENDAR", PAGE_NAMING_CALENDAR},
    {"BOOK", PAGE_NAMING_BOOK},
    {"COLLEGE_BLOCK", PAGE_NAMING_COLLEGE_BLOCK},
};

// Single words are read, but productGroupsToString writes whole sets, in this order.
const ETEnumRow<ETProductGroup> productGroupRows[] = {
    {"premiumfoto", PRODUCT_GROUP_PREMIUMFOTO},
    {"foto", PRODUCT_GROUP_FOTO},
    {"canvas", PRODUCT_GROUP_CANVAS},
    {"book", PRODUCT_GROUP_BOOK},
    {"fun", PRODUCT_GROUP_FUN},
    {"poster", PRODUCT_GROUP_POSTER},
    {"printfun", PRODUCT_GROUP_PRINTFUN},
};

// Format name or article code -> product type number: posters by size are
// 401, photo books keep their number (older codes and page-size names map to
// the current numbers), other products are 200.
const ETEnumRow<int> formatNameRows[] = {
    {"20X30PF", 401},
    {"30X45PF", 401},
    {"40X60PF", 401},
    {"60X90PF", 401},
    {"BKQ6", 6},
    {"BKQ7", 7},
    {"BKQ8", 8},
    {"BKQ9", 9},
    {"BKQ10", 10},
    {"BKQ11", 11},
    {"BKQ13", 13},
    {"BKQ14", 14},
    {"BKQ15", 15},
    {"BKQ16", 16},
    {"BKQ17", 17},
    {"BKQ18", 18},
    {"BKQ19", 19},
    {"BKQ28", 28},
    {"BKQ29", 29},
    {"BKQ30", 30},
    {"BKQ31", 31},
    {"BKQ32", 32},
    {"BKQ35", 35},
    {"BKQ37", 37},
    {"BKQ38", 38},
    {"BKQ39", 39},
    {"BKQ40", 40},
    {"BKQ41", 41},
    {"ZFB002", 6},
    {"ZFB003", 7},
    {"ZFB004", 8},
    {"ZFB005", 9},
    {"A4", 8},
    {"A4 LEINEN", 8},
    {"A4 CLAMP", 8},
    {"A5", 6},
    {"A5 LEINEN", 6},
    {"A4 QUER", 10},
    {"A4 HOCH", 11},
    {"A4 HARDCOVER", 15},
    {"A4 SOFTCOVER", 14},
    {"A3", 9},
    {"A3 HARDCOVER", 17},
    {"MINI", 7},
    {"MINI SOFTCOVER", 16},
    {"ZGE001", 200},
    {"ZGE002", 200},
    {"ZGE003", 200},
    {"ZGE004", 200},
    {"ZGE005", 200},
    {"ZGE006", 200},
    {"ZGE007", 200},
    {"ZGE008", 200},
    {"ZGE009", 200},
    {"ZGE010", 200},
    {"ZGE011", 200},
    {"ZGE012", 200},
    {"ZGE013", 200},
    {"ZGE014", 200},
    {"ZGE015", 200},
    {"ZGE016", 200},
    {"ZGE017", 200},
    {"ZGE018", 200},
    {"ZGE019", 200},
    {"ZGE020", 200},
    {"ZKT001", 200},
    {"ZKT002", 200},
    {"ZKT003", 200},
    {"ZKT004", 200},
    {"ZKT005", 200},
    {"ZKT006", 200},
    {"ZKT007", 200},
    {"ZKT008", 200},
    {"ZKT009", 200},
    {"ZKT010", 200},
    {"ZKT011", 200},
    {"ZKT012", 200},
    {"ZKT013", 200},
    {"ZKT014", 200},
    {"ZKT015", 200},
    {"ZTA001", 200},
    {"ZTA002", 200},
    {"ZTA003", 200},
    {"ZTA004", 200},
    {"ZTA005", 200},
    {"ZTA006", 200},
    {"ZTA007", 200},
    {"ZTA008", 200},
    {"ZTA009", 200},
    {"ZTA010", 200},
    {"ZLW001", 200},
    {"ZLW002", 200},
    {"ZLW003", 200},
    {"ZLW004", 200},
    {"ZLW005", 200},
    {"ZLW006", 200},
    {"ZLW007", 200},
    {"ZLW008", 200},
    {"ZLW009", 200},
    {"ZLW010", 200},
    {"ZLW011", 200},
    {"ZLW012", 200},
    {"ZPU001", 200},
    {"ZPU002", 200},
    {"ZPU003", 200},
    {"ZPU004", 200},
    {"ZPU005", 200},
    {"ZPU006", 200},
    {"ZPU007", 200},
    {"ZPU008", 200},
    {"DKQ101", 200},
    {"DKQ102", 200},
    {"DKQ103", 200},
    {"DKQ104", 200},
    {"DKQ105", 200},
};

// NULLAREA is the first row and also the default, so an unlisted word reads as NULLAREA too.
const ETEnumRow<ETPhotoFunAreaType> areaTypeRows[] = {
    {"NULLAREA", NULLAREA},
    {"HOLEBACKSIDEAREA", HOLEBACKSIDEAREA},
    {"CLIPARTAREA", CLIPARTAREA},
    {"HOLEAREA", HOLEAREA},
    {"TEXTAREA", TEXTAREA},
    {"IMAGEAREA", IMAGEAREA},
    {"ABSTRACTIMAGEAREA", ABSTRACTIMAGEAREA},
    {"IMAGEBACKGROUNDAREA", IMAGEBACKGROUNDAREA},
    {"CONTENTAREAS", CONTENTAREAS},
    {"DUMMYAREA", DUMMYAREA},
    {"UNUSABLEAREA", UNUSABLEAREA},
    {"ABSTRACTTEXTAREA", ABSTRACTTEXTAREA},
    {"ALLAREATYPES", ALLAREATYPES},
    {"CALENDARIUMAREA", CALENDARIUMAREA},
    {"USABLEAREA", USABLEAREA},
};

// Eight words fold into two shapes: OVAL, ROUND and POINT become the circle, BOX, QUAD and
// RECTANGLE the rectangle. The registry has no way back from shape to word, so the finer word is
// lost once read.
const ETEnumRow<ETShape> shapeRows[] = {
    {"CIRCLE", SHAPE_CIRCLE},
    {"OVAL", SHAPE_CIRCLE},
    {"RECT", SHAPE_RECT},
    {"BOX", SHAPE_RECT},
    {"QUAD", SHAPE_RECT},
    {"ROUND", SHAPE_CIRCLE},
    {"RECTANGLE", SHAPE_RECT},
    {"POINT", SHAPE_CIRCLE},
};

// TEMPLATE_CATEGORY_UNKNOWN must not get a row: templateCategoryFromString takes that value as the
// sign of an unlisted word and would then warn about a listed one.
const ETEnumRow<ETTemplateCategory> templateCategoryRows[] = {
    {"themeninhalt", TEMPLATE_CATEGORY_THEMENINHALT},
    {"hintergrund", TEMPLATE_CATEGORY_HINTERGRUND},
    {"layouts", TEMPLATE_CATEGORY_LAYOUTS},
    {"rahmen", TEMPLATE_CATEGORY_RAHMEN},
    {"calendarium", TEMPLATE_CATEGORY_CALENDARIUM},
};

// BUNDLE is both a listed word and the fallback, so the result does not show whether the word was
// known.
const ETEnumRow<ETPhotoFunBackgroundPosition> backgroundPositionRows[] = {
    {"BUNDLE", BUNDLE},
    {"LEFT_OR_TOP", LEFT_OR_TOP},
    {"RIGHT_OR_BOTTOM", RIGHT_OR_BOTTOM},
    {"CENTER_OR_SPINE", CENTER_OR_SPINE},
};

// Here unknown is an ordinary row, so DECORATION_UNKNOWN can be named in a text.
const ETEnumRow<ETDecorationType> decorationTypeRows[] = {
    {"unknown", DECORATION_UNKNOWN},
    {"fading", DECORATION_FADING},
    {"imagemask", DECORATION_IMAGEMASK},
    {"clipart", DECORATION_CLIPART},
};

// One word has a hyphen where its enumerator has an underscore; the text, not the enumerator's
// name, is what gets looked up.
const ETEnumRow<ETConnectStrategy> connectStrategyRows[] = {
    {"unknown", CONNECT_STRATEGY_UNKNOWN},
    {"tirel", CONNECT_STRATEGY_TIREL},
    {"quandis-vso", CONNECT_STRATEGY_QUANDIS_VSO},
};

} // namespace

ETEnumRegistry* ETEnumRegistry::instance()
{
    // Created once, also when several threads ask at the same time; never
    // destroyed, as workers may still read it while the program ends.
    static ETEnumRegistry* const registry = new ETEnumRegistry;
    // Callers share this pointer and must not delete it.
    return registry;
}

// Asks the counter and not instance(), so it answers 0 as long as the registry has not been used
// and does not create one itself.
int ETEnumRegistry::constructionCount()
{
    return g_constructions.load();
}

// Fills the tables one after the other: first the rows, then, for most, the word and value to fall
// back on. The tables do not depend on each other, so whole blocks may be moved, but reordering
// the rows inside an array can change what is written.
ETEnumRegistry::ETEnumRegistry()
{
    g_constructions.fetch_add(1);

    addRows(myArticleCodes, articleCodeRows);
    // Number 0 is the answer for a code without a row: BKQ12 is not listed and gives 0, so a
    // caller has to be ready for it.
    myArticleCodes.setDefault(QStringLiteral("nicht benannter Typ"), 0);

    // Start-screen actions, decoration types and connect strategies have no
    // default: a word without a row gives 0.
    addRows(myStartScreenActions, startScreenActionRows);

    addRows(myOrientations, orientationRows);
    // The default value is 0, although the default name is a row of value 1.
    myOrientations.setDefault(QStringLiteral("portrait"), ORIENTATION_NONE);

    addRows(myPageNumberingRules, pageNumberingRuleRows);
    myPageNumberingRules.setDefault(QStringLiteral("cover_is_0"), PAGENUMBERING_COVER_IS_0);

    addRows(myPageTypes, pageTypeRows);
    // The name unknown is not a row, so it belongs to UNKNOWNPAGE alone.
    myPageTypes.setDefault(QStringLiteral("unknown"), UNKNOWNPAGE);

    addRows(myCalendariumLayouts, calendariumLayoutRows);
    // CALENDAR_DEFAULT has no row; its name and its use for unlisted words come from this line.
    myCalendariumLayouts.setDefault(QStringLiteral("CALENDAR_DEFAULT"), CALENDAR_DEFAULT);

    addRows(myCalendariumRenderFlags, calendariumRenderFlagRows);
    myCalendariumRenderFlags.setDefault(QStringLiteral("CALENDAR_RENDER_NOTHING"), CALENDAR_RENDER_NOTHING);

    addRows(myCalendariumCellTypes, calendariumCellTypeRows);
    myCalendariumCellTypes.setDefault(QStringLiteral("CALENDAR_CELL_UNKNKWON"), CALENDAR_CELL_TYPE_UNKNOWN);

    addRows(myCalendariumAreaShapes, calendariumAreaShapeRows);
    myCalendariumAreaShapes.setDefault(QStringLiteral("CALENDAR_AREA_RECT"), CALENDAR_AREA_RECT);

    addRows(myAlignments, alignmentRows);
    // The name unknown stands beside a real alignment: a word without a row counts as left, as it
    // does for the page positions.
    myAlignments.setDefault(QStringLiteral("unknown"), Qt::AlignLeft);

    addRows(myCalendariumBorders, calendariumBorderRows);
    // The second spelling replaces the first as the default name.
    myCalendariumBorders.setDefault(QStringLiteral("CALENDAR_BORDER_NONE"), CALENDAR_BORDER_NONE);
    myCalendariumBorders.setDefault(QStringLiteral("CALENDER_BORDER_NONE"), CALENDAR_BORDER_NONE);

    addRows(myTemplateKinds, templateKindRows);
    myTemplateKinds.setDefault(QStringLiteral("unknown"), TEMPLATE_KIND_UNKNOWN);

    addRows(myPagePositions, pagePositionRows);
    // A word without a row counts as "left".
    myPagePositions.setDefault(QStringLiteral("unknown"), PAGE_POSITION_LEFT);

    addRows(mySurroundingKinds, surroundingKindRows);
    mySurroundingKinds.setDefault(QStringLiteral("unknown"), SURROUNDING_UNKNOWN);

    addRows(mySizeClasses, sizeClassRows);
    mySizeClasses.setDefault(QStringLiteral("any"), SIZE_CLASS_ANY);

    addRows(myBindings, bindingRows);
    // A binding word without a row counts as the gift binding.
    myBindings.setDefault(QStringLiteral("GIFT"), BINDING_GIFT);

    addRows(myAssemblyWays, assemblyWayRows);
    myAssemblyWays.setDefault(QStringLiteral("unknown"), ASSEMBLY_WAY_UNKNOWN);

    addRows(myPageNamingStyles, pageNamingStyleRows);
    myPageNamingStyles.setDefault(QStringLiteral("UNKNOWN"), PAGE_NAMING_UNKNOWN);

    addRows(myProductGroups, productGroupRows);
    // An unlisted group counts as premiumfoto, which is also the first row, so the caller cannot
    // see that the word was not known.
    myProductGroups.setDefault(QStringLiteral("premiumfoto"), PRODUCT_GROUP_PREMIUMFOTO);

    addRows(myFormatNames, formatNameRows);
    // 0 again stands for an unlisted name; A6, for one, has no row.
    myFormatNames.setDefault(QStringLiteral("unknown"), 0);

    addRows(myAreaTypes, areaTypeRows);
    myAreaTypes.setDefault(QStringLiteral("NULLAREA"), NULLAREA);

    addRows(myShapes, shapeRows);
    // An unlisted shape becomes the circle, unlike the calendarium area shapes, whose fallback is
    // the rectangle.
    myShapes.setDefault(QStringLiteral("CIRCLE"), SHAPE_CIRCLE);

    addRows(myTemplateCategories, templateCategoryRows);
    // This is the value that sets off the warning in templateCategoryFromString.
    myTemplateCategories.setDefault(QStringLiteral("unknown"), TEMPLATE_CATEGORY_UNKNOWN);

    addRows(myBackgroundPositions, backgroundPositionRows);
    // A word without a row covers the whole spread.
    myBackgroundPositions.setDefault(QStringLiteral("UNKNOWN"), BUNDLE);

    addRows(myDecorationTypes, decorationTypeRows);
    addRows(myConnectStrategies, connectStrategyRows);
}

// The way back is not exact for posters: DKQ104 is read as 402, and 402 is written as DKQ101, the
// first row with that number. Photo books and calendars keep their code, such as YRQ6 for 106.
QString ETEnumRegistry::productTypeIdToString(int productTypeId) const
{
    return myArticleCodes.toString(productTypeId);
}

// Knows article codes only. productTypeIdFromFormatName answers differently for some of them:
// DKQ101 gives 402 here and 200 there, and YRQ6 gives 106 here but has no row there. One must not
// be put in place of the other.
int ETEnumRegistry::productTypeIdFromArticleCode(const QString& code) const
{
    return myArticleCodes.fromString(code);
}

ETStartScreenActionType ETEnumRegistry::startScreenActionFromString(const QString& name) const
{
    return myStartScreenActions.fromString(name);
}

// Gives ORIENTATION_NONE for an unlisted word, so a caller can tell that case from a real
// orientation.
ETOrientation ETEnumRegistry::orientationFromString(const QString& name) const
{
    return myOrientations.fromString(name);
}

QString ETEnumRegistry::orientationToString(ETOrientation orientation) const
{
    return myOrientations.toString(orientation);
}

ETPageNumberingRule ETEnumRegistry::pageNumberingRuleFromString(const QString& name) const
{
    return myPageNumberingRules.fromString(name);
}

ETPhotoFunPageType ETEnumRegistry::pageTypeFromString(const QString& name) const
{
    return myPageTypes.fromString(name);
}

QString ETEnumRegistry::pageTypeToString(ETPhotoFunPageType pageType) const
{
    return myPageTypes.toString(pageType);
}

// Answers the named types one by one in a list instead of joining them into a mask, unlike the
// flag lookups below.
QList<ETPhotoFunPageType> ETEnumRegistry::pageTypesFromString(const QString& names) const
{
    return myPageTypes.listFromString(names);
}

ETCalendariumLayout ETEnumRegistry::calendariumLayoutFromString(const QString& name) const
{
    return myCalendariumLayouts.fromString(name);
}

QString ETEnumRegistry::calendariumLayoutToString(ETCalendariumLayout layout) const
{
    return myCalendariumLayouts.toString(layout);
}

// The result is a plain int, because a combination of flags is in general no enumerator of its
// own.
int ETEnumRegistry::calendariumRenderFlagsFromString(const QString& names) const
{
    return myCalendariumRenderFlags.flagsFromString(names);
}

// The table is typed with the enum, so the mask has to be cast to pass; the value may be a
// combination that no enumerator names. The methods that write borders, bindings, product groups,
// area types and background positions do the same.
QString ETEnumRegistry::calendariumRenderFlagsToString(int flags) const
{
    return myCalendariumRenderFlags.flagsToString(static_cast<ETCalendariumRenderFlag>(flags));
}

ETCalendariumCellType ETEnumRegistry::calendariumCellTypeFromString(const QString& name) const
{
    return myCalendariumCellTypes.fromString(name);
}

QString ETEnumRegistry::calendariumCellTypeToString(ETCalendariumCellType cellType) const
{
    return myCalendariumCellTypes.toString(cellType);
}

ETCalendariumAreaShape ETEnumRegistry::calendariumAreaShapeFromString(const QString& name) const
{
    return myCalendariumAreaShapes.fromString(name);
}

QString ETEnumRegistry::calendariumAreaShapeToString(ETCalendariumAreaShape shape) const
{
    return myCalendariumAreaShapes.toString(shape);
}

// No cast is needed here or in alignmentToString: Qt::Alignment is itself a set of flags, and the
// table holds that type. A single word can therefore bring several flags, as aligncenter does with
// AlignHCenter and AlignVCenter.
Qt::Alignment ETEnumRegistry::alignmentFromString(const QString& names) const
{
    return myAlignments.flagsFromString(names);
}

// Qt gives AlignTrailing the value of AlignRight and AlignLeading that of AlignLeft. The row
// aligntrailing stands before alignright, and alignleft before alignleading, so moving these rows
// can change the word written.
QString ETEnumRegistry::alignmentToString(Qt::Alignment alignment) const
{
    return myAlignments.flagsToString(alignment);
}

// Both spellings reach the same flag, so a text may mix them: CALENDER_BORDER_TOP and
// CALENDAR_BORDER_LEFT together give top and left.
int ETEnumRegistry::calendariumBordersFromString(const QString& names) const
{
    return myCalendariumBorders.flagsFromString(names);
}

// Each border value has two rows, and which spelling stands first differs: CALENDER for top, left,
// bottom and all, CALENDAR for right.
QString ETEnumRegistry::calendariumBordersToString(int borders) const
{
    return myCalendariumBorders.flagsToString(static_cast<ETCalendariumBorder>(borders));
}

// One text may name several kinds, for instance card and gift, which then share one mask; test the
// result bitwise and not with ==.
int ETEnumRegistry::templateKindsFromString(const QString& names) const
{
    return myTemplateKinds.flagsFromString(names);
}

// Uses the single-value lookup, so it suits one kind and not a mask from templateKindsFromString.
QString ETEnumRegistry::templateKindToString(ETTemplateKind kind) const
{
    return myTemplateKinds.toString(kind);
}

int ETEnumRegistry::positionsFromString(const QString& names) const
{
    return myPagePositions.flagsFromString(names);
}

int ETEnumRegistry::surroundingKindsFromString(const QString& names) const
{
    return mySurroundingKinds.flagsFromString(names);
}

int ETEnumRegistry::sizeClassesFromString(const QString& names) const
{
    return mySizeClasses.flagsFromString(names);
}

// The int is a mask to be tested bitwise, and bindingsToString takes the same form back.
int ETEnumRegistry::bindingsFromString(const QString& names) const
{
    return myBindings.flagsFromString(names);
}

QString ETEnumRegistry::bindingsToString(int bindings) const
{
    return myBindings.flagsToString(static_cast<ETPhotoFunBinding>(bindings));
}

// Despite the singular name this reads flags, so the int may combine both ways and is to be tested
// bitwise. pageNamingStyleFromString and connectStrategyFromString work likewise.
int ETEnumRegistry::assemblyWayFromString(const QString& names) const
{
    return myAssemblyWays.flagsFromString(names);
}

int ETEnumRegistry::pageNamingStyleFromString(const QString& names) const
{
    return myPageNamingStyles.flagsFromString(names);
}

// Reads one group; a text that lists several, as productGroupsToString writes for a set, is not
// what it takes.
ETProductGroup ETEnumRegistry::productGroupFromString(const QString& name) const
{
    return myProductGroups.fromString(name);
}

QString ETEnumRegistry::productGroupsToString(int groups) const
{
    return myProductGroups.flagsToString(static_cast<ETProductGroup>(groups));
}

// Takes names such as A4 HOCH as well as article codes such as BKQ11, which both give 11. Several
// names lead to one number, A4, A4 LEINEN and ZFB004 all to 8, and the registry offers no way back
// from the number to the name.
int ETEnumRegistry::productTypeIdFromFormatName(const QString& name) const
{
    return myFormatNames.fromString(name);
}

// Reads one area word, whereas areaTypesToString writes a whole set.
ETPhotoFunAreaType ETEnumRegistry::areaTypeFromString(const QString& name) const
{
    return myAreaTypes.fromString(name);
}

QString ETEnumRegistry::areaTypesToString(int areaTypes) const
{
    return myAreaTypes.flagsToString(static_cast<ETPhotoFunAreaType>(areaTypes));
}

ETShape ETEnumRegistry::shapeFromString(const QString& name) const
{
    return myShapes.fromString(name);
}

ETTemplateCategory ETEnumRegistry::templateCategoryFromString(const QString& name) const
{
    const ETTemplateCategory category = myTemplateCategories.fromString(name);
    // Alone among the lookups here, this one reports a word it does not know. The name is put in
    // quotation marks by hand, so that an empty one or stray spaces show in the log, and noquote
    // keeps Qt from adding a second pair.
    if (category == TEMPLATE_CATEGORY_UNKNOWN)
        qWarning().noquote() << QLatin1Char('"') + name + QLatin1Char('"');
    // The warning changes nothing in the result: the caller still gets TEMPLATE_CATEGORY_UNKNOWN
    // and has to deal with it.
    return category;
}

ETPhotoFunBackgroundPosition ETEnumRegistry::backgroundPositionFromString(const QString& name) const
{
    return myBackgroundPositions.fromString(name);
}

// Takes a mask, while backgroundPositionFromString reads a single position.
QString ETEnumRegistry::backgroundPositionsToString(int positions) const
{
    return myBackgroundPositions.flagsToString(static_cast<ETPhotoFunBackgroundPosition>(positions));
}

// Both decoration lookups use the same rows; this one answers a mask for a text with several
// words, the next a single enumerator.
int ETEnumRegistry::decorationTypesFromString(const QString& names) const
{
    return myDecorationTypes.flagsFromString(names);
}

ETDecorationType ETEnumRegistry::decorationTypeFromString(const QString& name) const
{
    return myDecorationTypes.fromString(name);
}

// Answers a mask as an int; unknown is a listed word, so its value can come from the text itself.
int ETEnumRegistry::connectStrategyFromString(const QString& names) const
{
    return myConnectStrategies.flagsFromString(names);
}

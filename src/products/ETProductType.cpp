/*
 * Answers questions about a product type from its id and, for gifts, posters and decorations, its
 * name as well. A type is built from an id, from an id with a name, or from a text that is tried
 * as article code, poster size and format name in turn. productKind() sorts the id into a kind;
 * productTypeConfig() picks the configuration of that kind and remembers it in the object, and the
 * forwarding methods pass their question on to it. Book prices are looked up in the catalogue
 * instead, and preview sizes are worked out here from the usable print size.
 */
#include "ETProductType.h"

#include "ETEnumRegistry.h"
#include "ETAPMPriceKey.h"
#include "ETMath.h"
#include "ETProductFotoBook.h"
#include "ETProductKind.h"
#include "ETProductRegistry.h"
#include "ETProductTypeConfig.h"
#include "ETProductTypeConfigCalendar.h"
#include "ETProductTypeConfigDeco.h"
#include "ETProductTypeConfigFotoBook.h"
#include "ETProductTypeConfigGift.h"

#include <QDebug>
#include <QHashFunctions>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr int kGift = 200;
constexpr int kPoster = 401;
constexpr int kDecoration = 402;

// The ranges have gaps: 12 or 36, for example, is no book and ends up with the code "UNKNOWN" and
// the kind ProductKindOther. A new book id has to be entered here, and in fixedIdentifier() to get
// a text of its own.
bool isBookId(int id)
{
    return (id >= 6 && id <= 11) || (id >= 13 && id <= 19) || (id >= 28 && id <= 32) || id == 35
        || (id >= 37 && id <= 41);
}

bool isCalendarId(int id)
{
    return id >= 106 && id <= 113;
}

// Gifts and decorations are told apart by their names as well.
bool isNamedId(int id)
{
    return id == kGift || id == kPoster || id == kDecoration;
}

// Fixed identifiers of the photo books 13-19, 28-32, 35, 37-41 and the
// calendars 106-113. They travel with every project to the lab, so each
// names what the type is: 108 is the A4 portrait wall calendar, 106 the
// same calendar delivered with black backgrounds only.
QString fixedIdentifier(int id)
{
    switch (id) {
    case 13: return QStringLiteral("A4-QUER-HARDCOVER");
    case 14: return QStringLiteral("A4-SOFTCOVER");
    case 15: return QStringLiteral("A4-HARDCOVER");
    case 16: return QStringLiteral("MINI-SOFTCOVER");
    case 17: return QStringLiteral("A3-HARDCOVER");
    case 18: return QStringLiteral("A5-HEFT");
    case 19: return QStringLiteral("A6-HEFT");
    case 28: return QStringLiteral("XL-HARDCOVER");
    case 29: return QStringLiteral("XL-QUER-HARDCOVER");
    case 30: return QStringLiteral("A4-QUER-SOFTCOVER");
    case 31: return QStringLiteral("QUADRAT-SOFTCOVER");
    case 32: return QStringLiteral("QUADRAT-HARDCOVER");
    case 35: return QStringLiteral("A5-QUER-HARDCOVER");
    case 37: return QStringLiteral("A4-LEINEN");
    case 38: return QStringLiteral("A4-QUER-LEINEN");
    case 39: return QStringLiteral("XXL-QUER-HARDCOVER");
    case 40: return QStringLiteral("XXL-QUER-LEINEN");
    case 41: return QStringLiteral("XXL-QUER-LEDER");
    case 106: return QStringLiteral("WANDKALENDER_HOCH_SCHWARZ");
    case 107: return QStringLiteral("WANDKALENDER_QUER");
    case 108: return QStringLiteral("WANDKALENDER_HOCH");
    case 109: return QStringLiteral("TISCHKALENDER");
    case 110: return QStringLiteral("FAMILIENPLANER");
    case 111: return QStringLiteral("JAHRESPLANER");
    case 112: return QStringLiteral("WANDKALENDER_QUADRAT");
    case 113: return QStringLiteral("POSTERKALENDER");
    // The empty text tells toString() that the id has no fixed identifier.
    default: return QString();
    }
}

// Widths below 150 are doubled with 10 added, wider ones stay: 140 gives 290, 280 stays 280. The
// result jumps at the limit (149 gives 308, 150 gives 150), so a narrower preview can ask for the
// wider column.
int widthRule(int width)
{
    return width < 150 ? 2 * width + 10 : width;
}

} // namespace

// The name is the article code: 14 gives "BKQ14", 108 gives "YRQ8", 0 gives "UNKNOWN". For a gift,
// poster or decoration it is empty, so a type built this way does not equal one that carries a
// real name; use the constructor with name and id for those.
ETProductType::ETProductType(int id)
    : myId(id)
    , myName(articleCode(id))
{
}

ETProductType::ETProductType(const QString& name, int id)
    : myId(id)
    , myName(name)
{
}

// Finds the id for a text and keeps the text unchanged as the name. The order of the tests
// matters: any text that is not empty and that no earlier step claims becomes a gift at the end.
ETProductType::ETProductType(const QString& text)
    : myId(0)
    , myName(text)
{
    // The patterns are shared by every thread; matching keeps its captures
    // in the match object, and the lock keeps the look-ups in one order.
    static std::mutex mutex;
    // Group 1 holds the letters and all digits after them, and whatever follows is ignored:
    // "BKQ14-X" is looked up as "BKQ14".
    static const QRegularExpression codePattern(
        QRegularExpression::anchoredPattern(QStringLiteral("((BKQ|YRQ|DKQ)\\d+).*")),
        QRegularExpression::DotMatchesEverythingOption);
    // The whole text must fit: "20x30QV" is a poster, while "20x30" goes on to the format names.
    static const QRegularExpression posterPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d+x\\d+QV)")));

    const std::lock_guard<std::mutex> lock(mutex);
    const ETEnumRegistry* registry = ETEnumRegistry::instance();
    const QRegularExpressionMatch code = codePattern.match(text);
    if (code.hasMatch()) {
        // A code of the right shape that the table does not know stays 0.
        myId = registry->productTypeIdFromArticleCode(code.captured(1).toUpper());
        return;
    }
    if (posterPattern.match(text).hasMatch()) {
        myId = kPoster;
        return;
    }
    // Only the look-up uses capitals; the name keeps its spelling, which matters because gifts are
    // compared by name.
    myId = registry->productTypeIdFromFormatName(text.toUpper());
    if (myId == 0 && !text.isEmpty())
        myId = kGift;
}

// Takes over id and name but not the remembered configuration, which the copy looks up on first
// use. The pointer has to start as null for that, because productTypeConfig() returns any other
// value unchecked.
ETProductType::ETProductType(const ETProductType& other)
    : myId(other.myId)
    , myName(other.myName)
{
}

// The configuration must change together with id and name, or productTypeConfig() would go on
// answering for the old type. If the other type has not looked its configuration up yet, null is
// stored and the next use looks it up afresh. Only the pointer is atomic; id and name are plain
// members, so no other thread may use this object meanwhile.
ETProductType& ETProductType::operator=(const ETProductType& other)
{
    myId = other.myId;
    myName = other.myName;
    myConfig.store(other.myConfig.load(std::memory_order_acquire), std::memory_order_release);
    return *this;
}

// For books and calendars the id alone decides, so a type read from "BKQ14-X" equals one read from
// "BKQ14". Gifts, posters and decorations share one id per group and need the name as well.
bool ETProductType::operator==(const ETProductType& other) const
{
    if (myId != other.myId)
        return false;
    return !isNamedId(myId) || myName == other.myName;
}

// The name breaks ties between equal ids, which keeps two gifts apart in sorted containers.
bool ETProductType::operator<(const ETProductType& other) const
{
    if (myId != other.myId)
        return myId < other.myId;
    return myName < other.myName;
}

// Has to follow operator==: the name may enter the hash only for the ids where equality looks at
// it. Otherwise two equal books with different names would land in different places of a hash.
size_t qHash(const ETProductType& type, size_t seed) noexcept
{
    if (isNamedId(type.id()))
        return qHashMulti(seed, type.id(), type.name());
    return qHash(type.id(), seed);
}

// Text for people and messages, not a key: 6 to 9 give only a format, named types get a German
// prefix before the name, and an id without a text gives the fallback sentence.
QString ETProductType::toString() const
{
    switch (myId) {
    case 0: return QStringLiteral("unknown type");
    case 6: return QStringLiteral("A4");
    case 7: return QStringLiteral("A5");
    case 8: return QStringLiteral("21x21cm");
    case 9: return QStringLiteral("A6");
    case kGift: return QStringLiteral("Geschenk: ") + myName;
    case kPoster:
    case kDecoration: return QStringLiteral("Deko: ") + myName;
    default: break;
    }
    const QString identifier = fixedIdentifier(myId);
    return identifier.isEmpty() ? QStringLiteral("ETProductType::toString(): keine Ahnung") : identifier;
}

QStringList ETProductType::toStringList(const QList<ETProductType>& types)
{
    QStringList texts;
    texts.reserve(types.size());
    for (const ETProductType& type : types)
        texts.append(type.toString());
    return texts;
}

// For gifts, posters and decorations the name itself serves as the code, since articleCode(int)
// knows only the id and returns an empty text for them.
QString ETProductType::articleCode() const
{
    return isNamedId(myId) ? myName : articleCode(myId);
}

// Books keep their id as the number, calendars drop the hundred: 14 gives "BKQ14" and 108 gives
// "YRQ8". The constructor from a text accepts codes of this shape.
QString ETProductType::articleCode(int id)
{
    if (isBookId(id))
        return QStringLiteral("BKQ%1").arg(id);
    if (isCalendarId(id))
        return QStringLiteral("YRQ%1").arg(id - 100);
    if (isNamedId(id))
        return QString();
    return QStringLiteral("UNKNOWN");
}

// The kind decides which configuration answers for the type, so moving an id to another kind
// changes nearly everything the type reports.
int ETProductType::productKind() const
{
    if (isBookId(myId))
        return ProductKindPhotoBook;
    if (isCalendarId(myId))
        return ProductKindCalendar;
    // Greeting cards share the gift id and are known only by a "10" anywhere in the name, unless
    // it also contains "CUP": "CARD10" is a card, "CUP10" a gift. Both tests respect case.
    if (myId == kGift)
        return myName.contains(QLatin1String("10")) && !myName.contains(QLatin1String("CUP")) ? ProductKindGreetingCard
                                                                                          : ProductKindGift;
    if (myId == kPoster || myId == kDecoration)
        return ProductKindDecoration;
    return ProductKindOther;
}

// The books 18 and 19 count as single-paged in spite of their kind. Decorations do not, so
// templatePreviewSize() doubles their width for kind 2 as it does for the other books.
bool ETProductType::hasSinglePages() const
{
    const int kind = productKind();
    return kind == ProductKindCalendar || kind == ProductKindGift || kind == ProductKindGreetingCard || myId == 18
           || myId == 19;
}

// These flags are numbered differently from the product-type masks of the registry, where books
// are 8 and not 4.
int ETProductType::templateFamilyFlag() const
{
    switch (productKind()) {
    case ProductKindPhotoBook: return 4;
    case ProductKindCalendar: return 256;
    case ProductKindGift:
    case ProductKindGreetingCard:
    case ProductKindDecoration: return 8;
    default: return 0;
    }
}

// Translates the id passed in; the id of this object plays no part.
QString ETProductType::codeNameOfId(int id) const
{
    return ETEnumRegistry::instance()->productTypeIdToString(id);
}

// The choice depends only on id and name, so it is made once per object and kept. Two threads may
// both find null and choose, but they start from the same id and name. The release store pairs
// with the acquire load, so a thread that sees the pointer also sees the configuration behind it.
ETProductTypeConfig* ETProductType::productTypeConfig() const
{
    if (ETProductTypeConfig* known = myConfig.load(std::memory_order_acquire))
        return known;
    ETProductTypeConfig* config = nullptr;
    switch (productKind()) {
    case ProductKindPhotoBook: config = ETProductTypeConfigFotoBook::instance(); break;
    case ProductKindCalendar: config = ETProductTypeConfigCalendar::instance(); break;
    case ProductKindGift:
    case ProductKindGreetingCard: config = ETProductTypeConfigGift::instance(); break;
    case ProductKindDecoration: config = ETProductTypeConfigDeco::instance(); break;
    default:
        // Id 0 gets the photo-book configuration silently, any other unknown id gets it with a
        // warning. Callers can therefore use the result without a case for unknown types.
        if (myId != 0)
            qWarning("ETProductType::productTypeConfig() kennt den Produkttypen nicht, wir nehmen mal die "
                     "fotobookconfig, um das zu verhindern");
        config = ETProductTypeConfigFotoBook::instance();
        break;
    }
    myConfig.store(config, std::memory_order_release);
    return config;
}

// One configuration serves all types of a kind, so the type itself goes along as the first
// argument. The forwarding methods below follow the same pattern.
int ETProductType::effectiveRotation(int pageIndex, int angle) const
{
    return productTypeConfig()->effectiveRotation(*this, pageIndex, angle);
}

int ETProductType::contentRedirect(int pageIndex) const
{
    return productTypeConfig()->contentRedirect(*this, pageIndex);
}

bool ETProductType::showLayoutTab() const
{
    return productTypeConfig()->showLayoutTab(*this);
}

bool ETProductType::canHaveFading() const
{
    return productTypeConfig()->canHaveFading(*this);
}

bool ETProductType::canHaveClipart() const
{
    return productTypeConfig()->canHaveClipart(*this);
}

bool ETProductType::canHaveBackground() const
{
    return productTypeConfig()->canHaveBackground(*this);
}

bool ETProductType::hasBarcodeOnCover() const
{
    return productTypeConfig()->hasBarcodeOnCover(*this);
}

QList<ETTemplate*> ETProductType::defaultTemplates(const QString& theme, int pageType, int alignment,
                                                   bool fallbackToNormal) const
{
    return productTypeConfig()->defaultTemplates(*this, theme, pageType, alignment, fallbackToNormal);
}

int ETProductType::safetyMargin() const
{
    return productTypeConfig()->safetyMargin(*this);
}

bool ETProductType::isGrayscale() const
{
    return productTypeConfig()->isGrayscale(*this);
}

int ETProductType::pageNamingStyle() const
{
    return productTypeConfig()->pageNamingStyle(*this);
}

int ETProductType::assemblyWay() const
{
    return productTypeConfig()->assemblyWay(*this);
}

bool ETProductType::collegeBlockStyleAlignment() const
{
    return productTypeConfig()->collegeBlockStyleAlignment(*this);
}

bool ETProductType::cardStyleAlignment() const
{
    return productTypeConfig()->cardStyleAlignment(*this);
}

bool ETProductType::horizontalPages() const
{
    return productTypeConfig()->horizontalPages(*this);
}

bool ETProductType::hasHole() const
{
    return productTypeConfig()->hasHole(*this);
}

bool ETProductType::hasHook() const
{
    return productTypeConfig()->hasHook(*this);
}

int ETProductType::numOfSpirals() const
{
    return productTypeConfig()->numOfSpirals(*this);
}

bool ETProductType::hasSpiral() const
{
    return productTypeConfig()->hasSpiral(*this);
}

int ETProductType::spacing() const
{
    return productTypeConfig()->spacing(*this);
}

QString ETProductType::variantType() const
{
    return productTypeConfig()->variantType(*this);
}

QStringList ETProductType::variants() const
{
    return productTypeConfig()->variants(*this);
}

int ETProductType::spineTextWidth(int pages) const
{
    return productTypeConfig()->spineTextWidth(*this, pages);
}

int ETProductType::maxFontHeightCorrected(int pages) const
{
    return productTypeConfig()->maxFontHeightCorrected(*this, pages);
}

QList<ETTemplate*> ETProductType::rapidLayouts() const
{
    return productTypeConfig()->rapidLayouts(*this);
}

int ETProductType::editorStartDoublePage() const
{
    return productTypeConfig()->editorStartDoublePage(*this);
}

int ETProductType::sortSequence() const
{
    return productTypeConfig()->sortSequence(*this);
}

int ETProductType::orientation() const
{
    return productTypeConfig()->orientation(*this);
}

// The type is not passed on here or in bleedMargins(): it only selects the configuration, and the
// page properties carry the rest.
ETPhotoFunSurrounding* ETProductType::surroundingFor(const ETPhotoFunPagePropertiesAbstract* properties,
                                                     int numOfPages, int pageNr) const
{
    return productTypeConfig()->surroundingFor(properties, numOfPages, pageNr);
}

ETPhotoFunPageGeometry ETProductType::bleedMargins(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    return productTypeConfig()->margins(properties, pageCount);
}

// Two types are involved: this one selects the configuration, the argument is the type whose
// margins are asked for.
ETPhotoFunPageGeometry ETProductType::marginsByPageType(const ETProductType& type, int pageType, int alignment,
                                                int pageCount) const
{
    return productTypeConfig()->marginsByPageType(type, pageType, alignment, pageCount);
}

QSize ETProductType::usablePrintSize(int pageType) const
{
    return productTypeConfig()->usablePrintSize(*this, pageType, -1);
}

// Kind 4 is a fixed square, kind 3 fits a width of 184, and the others scale the page shape. The
// shape comes from the usable size of page type 16.
QSize ETProductType::templatePreviewSize(int kind) const
{
    if (kind == 4)
        return QSize(100, 100);
    const QSize usable = usablePrintSize(16);
    const int w = usable.width();
    const int h = usable.height();
    if (kind == 3) {
        // This is the height the page has at a width of 184. If it is under 100, the preview is
        // widened until the height reaches 100: a page of 368 x 92 gives 46 and so 400 x 100.
        // Taller pages get 184 x 100 whatever their shape.
        const double s = 184.0 / w * h;
        // A page without height would give an endless width.
        if (s < 100 && s > 0)
            return QSize(static_cast<int>(std::trunc(184.0 / s * 100)), 100);
        return QSize(184, 100);
    }
    if (h == 0)
        return QSize(100, 100);
    // Width as a percentage of the height, in whole numbers, so the zero height has to be caught
    // before. Kind 2 shows a double page unless the type has single pages: a square page gives
    // 100, and 200 when doubled.
    const int r = (100 * w) / h;
    double f = kind == 5 ? 1.7 : 1.4;
    const int m = (kind == 2 && !hasSinglePages()) ? 2 : 1;
    const int a = r * m;
    // A page without width has no shape to preview.
    if (a <= 0)
        return QSize(100, 100);
    // Keeps the preview within bounds. With the factor 1.4, 100 gives 140 x 140 and 200 gives 280
    // x 140. Below 100 the width is held at about 140 and the height grows (50 gives about 140 x
    // 280); above 200 the width is held at about 280 and the height shrinks (400 gives about 280 x
    // 70).
    if (a <= 99)
        f = f * 100 / a;
    else if (a > 200)
        f = f * 200 / a;
    return QSize(static_cast<int>(std::trunc(f * a)), static_cast<int>(std::trunc(f * 100)));
}

int ETProductType::templatePreviewColumnWidth() const
{
    // The switches are those of the type's id alone (a gift asks with an
    // empty name).
    const ETProductType plain(myId);
    int backgrounds = 0;
    if (plain.canHaveBackground())
        backgrounds = widthRule(templatePreviewSize(2).width());
    int layouts = 0;
    if (plain.showLayoutTab())
        layouts = widthRule(templatePreviewSize(1).width());
    const int third = templatePreviewSize(3).width();
    // The widest of the three previews decides, and a switched-off one counts as 0. With square
    // double pages and both switches on, 280, 184 and 290 give 290 + 50 = 340.
    return std::max(backgrounds, std::max(third, layouts)) + 50;
}

// Width over height, so 400 x 100 gives 4. The height must not be 0, as the division would give no
// finite ratio.
double ETProductType::aspectRatio(const QSize& size) const
{
    return double(size.width()) / double(size.height());
}

// Compares the shape of the size with that of the usable page: 1 means the same shape, more means
// wider. 400 x 100 against a page of 200 x 100 gives 4 / 2 = 2.
double ETProductType::usableAspectRatio(const QSize& size) const
{
    return aspectRatio(size) / aspectRatio(usablePrintSize(16));
}

// Factors that turn a length on the source page into one on the target page, separately for each
// direction: from 200 x 100 to 300 x 200 they are 1.5 and 2. The source page must have a width and
// a height.
QSizeF ETProductType::scaleFactors(const ETProductType& from, const ETProductType& to, int pageType)
{
    const QSize source = from.usablePrintSize(pageType);
    const QSize target = to.usablePrintSize(pageType);
    return QSizeF(double(target.width()) / double(source.width()), double(target.height()) / double(source.height()));
}

int ETProductType::orientationOf(const QSize& size)
{
    return ETMath::orientation(QSizeF(size));
}

// Page counts and photo-book prices -----------------------------------------

int ETProductType::minNumOfPages() const
{
    return productTypeConfig()->minNumOfPages(*this);
}

int ETProductType::maxNumOfPages() const
{
    return productTypeConfig()->maxNumOfPages(*this);
}

int ETProductType::pageStep() const
{
    return productTypeConfig()->pageStep(*this);
}

int ETProductType::defaultSellingPages() const
{
    return productTypeConfig()->defaultSellingPages(*this);
}

bool ETProductType::hasOnlyOnePage() const
{
    return productTypeConfig()->onePage(*this);
}

bool ETProductType::isSingleSided() const
{
    return productTypeConfig()->singleSided(*this);
}

QList<int> ETProductType::pageTypes(int pages) const
{
    return productTypeConfig()->pageTypes(*this, pages);
}

bool ETProductType::firstPageIsSpecial() const
{
    return productTypeConfig()->firstPageIsSpecial(*this);
}

QList<int> ETProductType::sequenceFor(int pageCount) const
{
    return productTypeConfig()->sequenceFor(*this, pageCount);
}

// The sequence gives the rank of each entry, not the entry for each place: ranks 2, 3, 1 turn a,
// b, c into c, a, b. Equal ranks keep their old order because the index is compared next. The
// sequence must not be longer than the list, since its positions are used as list indexes.
void ETProductType::sortBySequence(QStringList& list) const
{
    const QList<int> sequence = sequenceFor(static_cast<int>(list.size()));
    QList<QPair<int, int>> pairs;
    for (int index = 0; index < sequence.size(); ++index)
        pairs.append(qMakePair(sequence.at(index), index));
    std::sort(pairs.begin(), pairs.end());
    QStringList sorted;
    for (const QPair<int, int>& pair : std::as_const(pairs))
        sorted.append(list.at(pair.second));
    list = sorted;
}

// Here each number names the page that goes to that place, counted from 1: 2, 3, 1 turns a, b, c
// into b, c, a, the reverse reading of sortBySequence(). The list stays as it is for an unknown
// type, for fewer than two pages and for an empty order.
void ETProductType::orderPages(QStringList& pages) const
{
    if (myId == 0 || pages.size() < 2)
        return;
    const QList<int> order = productTypeConfig()->pageOrder(*this, int(pages.size()));
    if (order.isEmpty())
        return;
    // Sorted, a proper order must read 1, 2, 3 up to the number of pages. This rules out missing,
    // repeated and out-of-range numbers, so that no page is lost or doubled and the access by
    // number - 1 below stays inside the list.
    QList<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    bool isArrangement = sorted.size() == pages.size();
    for (qsizetype i = 0; isArrangement && i < sorted.size(); ++i)
        isArrangement = sorted.at(i) == i + 1;
    if (!isArrangement) {
        qWarning().noquote() << QStringLiteral("ETProductType::orderPages: the page order of %1 for %2 pages is no "
                                               "order of its pages and is ignored")
                                    .arg(name())
                                    .arg(pages.size());
        return;
    }
    QStringList ordered;
    for (int number : order)
        ordered.append(pages.at(number - 1));
    pages = ordered;
}

bool ETProductType::pageCanHaveContent(int pageIndex) const
{
    return productTypeConfig()->pageCanHaveContent(*this, pageIndex);
}

int ETProductType::binding() const
{
    return productTypeConfig()->binding(*this);
}

// Looks at the first binding only and compares whole values, so a sum of several binding flags
// would not match any case.
bool ETProductType::hasDesignableCover() const
{
    switch (productTypeConfig()->firstBinding(*this)) {
    case 2:
    case 4:
    case 8:
    case 64:
    case 256:
    case 512:
    case 1024:
    case 2048:
        return true;
    default:
        return false;
    }
}

QString ETProductType::bindingName() const
{
    return productTypeConfig()->bindingName(*this);
}

QString ETProductType::bindingText() const
{
    return productTypeConfig()->bindingText(*this);
}

ETProductType ETProductType::typeWithBinding(int binding) const
{
    return productTypeConfig()->typeWithBinding(*this, binding);
}

ETProductType ETProductType::typeWithBindingName(const QString& bindingName) const
{
    return productTypeConfig()->typeWithBindingName(*this, bindingName);
}

QList<ETProductType> ETProductType::alternativeProductTypes(int bindingMask) const
{
    return productTypeConfig()->alternativeProductTypes(*this, bindingMask);
}

QList<int> ETProductType::alternativeBindings(int bindingMask) const
{
    return productTypeConfig()->alternativeBindings(*this, bindingMask);
}

QStringList ETProductType::alternativeBindingNames(int bindingMask) const
{
    return productTypeConfig()->alternativeBindingNames(*this, bindingMask);
}

// The price of the smallest catalogue book that holds the pages, or -1 when the type has none that
// large. The three methods below choose the book and report its absence in the same way.
int ETProductType::bookPrice(int pages) const
{
    const ETProductFotoBook* book = ETProductRegistry::instance()->fotoBookProduct(*this, pages);
    return book ? book->maxPrice(0) : -1;
}

int ETProductType::bookPriceForQuantity(int pages, const QPair<int, int>& modelAndQuantity,
                                        const ETAPMPriceKey& key) const
{
    const ETProductFotoBook* book = ETProductRegistry::instance()->fotoBookProduct(*this, pages);
    return book ? book->priceForQuantity(key, modelAndQuantity) : -1;
}

int ETProductType::bookTransferBasePrice(int pages, const ETAPMPriceKey& key) const
{
    const ETProductFotoBook* book = ETProductRegistry::instance()->fotoBookProduct(*this, pages);
    return book ? book->transferBasePrice(key) : -1;
}

int ETProductType::bookTransferUnitPrice(int pages, const ETAPMPriceKey& key) const
{
    const ETProductFotoBook* book = ETProductRegistry::instance()->fotoBookProduct(*this, pages);
    return book ? book->transferUnitPrice(key) : -1;
}

// The price difference between the type's smallest book and the next size up, as the catalogue has
// no price for the step itself.
int ETProductType::pageStepPrice() const
{
    ETProductRegistry* registry = ETProductRegistry::instance();
    const ETProductFotoBook* smallest = registry->fotoBookProduct(*this);
    // The page counts of the configuration are base pages: the bigger book
    // is looked up in that measure, not by pageCount().
    const int wanted = minNumOfPages() + pageStep();
    // Searches for the fewest base pages that reach the wanted count. With a minimum of 24 and a
    // step of 8, 32 are wanted, and of books with 24, 36 and 48 pages the one with 36 is taken.
    // Among equal page counts the first in the list stays.
    const ETProductFotoBook* bigger = nullptr;
    const QList<ETProductFotoBook*> books = registry->productsOfType(*this);
    for (const ETProductFotoBook* book : books) {
        if (book->pages() >= wanted && (!bigger || book->pages() < bigger->pages()))
            bigger = book;
    }
    if (!smallest || !bigger)
        return -1;
    return bigger->maxPrice(0) - smallest->maxPrice(0);
}

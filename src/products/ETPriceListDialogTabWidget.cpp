/*
 * Fills one page of the price list with the prices of a product group for one order way, as plain
 * product rows or, for photo books, as a tree of size families, bindings and page counts. The
 * constructor builds the widgets once and calls updatePrices, which stores currency and key, sets
 * the labels and refills both tables. setPriceHeader has to run before rows are made, because it
 * fetches the scale points that decide the columns, and feeColumn counts the same points. The
 * handling fee shows as a small table of its own or as two extra columns, depending on
 * m_handlingFeeType. updateRowColours ends a refill and follows an expand or collapse, since the
 * colours and the summary prices of parent rows depend on which rows are open.
 */
#include "ETPriceListDialogTabWidget.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETCurrencyConfig.h"
#include "ETCurrencyData.h"
#include "ETGenericKeyAccount.h"
#include "ETGenericKeyAccountController.h"
#include "ETHumanReadable.h"
#include "ETKeyAccountManager.h"
#include "ETOrderingDetails.h"
#include "ETProductAbstract.h"
#include "ETProductContent.h"
#include "ETProductFotoBook.h"
#include "ETProductImageDVD.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETStartScreenAbstract.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QPalette>
#include <QRegularExpression>
#include <QSize>
#include <QSpacerItem>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>

namespace {

// Set by every new page, cleared by the first fill after it: that fill
// gives the product column its fixed width.
std::atomic<bool> g_firstFill {false};

// Marks a cell that has been dealt with but has no price. It differs from an empty text, which the
// book table takes as "not filled yet", and callers compare the result of priceText with it to
// detect a missing price.
const QString kBlank = QStringLiteral(" ");

// Compares two digit strings as numbers of any length.
int etCompareDigits(QString a, QString b)
{
    // Leading zeros must go first, because the lengths compared below only tell the larger number
    // when neither has padding.
    const auto strip = [](QString& digits) {
        qsizetype zeros = 0;
        // Stops before the last digit, so "000" becomes "0" and not an empty string.
        while (zeros + 1 < digits.size() && digits.at(zeros) == QLatin1Char('0'))
            ++zeros;
        digits.remove(0, zeros);
    };
    strip(a);
    strip(b);
    // Without padding the longer string is the larger number: "007" against "12" becomes "7"
    // against "12" and yields -1. No conversion to an integer takes place, so long digit runs
    // cannot overflow.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal lengths: comparing character by character gives the numeric order.
    return a.compare(b);
}

// Upper-cased so that the comparison with "[STORAGE]" works whatever the case in the order text.
QString etUpperHead(const ETProductAbstract* product)
{
    return product->orderTxtHead().toUpper();
}

// The key-account product-type flags whose products are always listed.
bool etAlwaysListed(int keyAccountProductType)
{
    // Compares the whole value and not single bits: a product with the flags 1 and 128 together
    // (129) does not match and has to pass the start-screen check instead.
    return keyAccountProductType == 1 || keyAccountProductType == 128 || keyAccountProductType == 32;
}

// Tells whether the start screen offers a type code, ignoring case. A product without a code
// counts as not offered.
bool etOfferedOnStartScreen(const QString& typeCode)
{
    if (typeCode.isEmpty())
        return false;
    const QStringList& offered = ETStartScreenAbstract::offeredProducts();
    return offered.contains(typeCode, Qt::CaseInsensitive);
}

// Every catalogue product of the group's key accounts, any flags. The image
// DVD is left out: the "imagedvd" option alone decides whether it is shown.
QList<ETProductAbstract*> etProductsOfGroup(int productGroup)
{
    QList<ETProductAbstract*> found;
    const QList<ETProductAbstract*> all = ETProductRegistry::instance()->allProducts();
    for (ETProductAbstract* product : all) {
        // A bit test, so a product that carries several group flags appears in each of those
        // groups. The result keeps the order of the registry.
        if ((product->keyAccountProductType() & productGroup) != 0 && !dynamic_cast<ETProductImageDVD*>(product))
            found.append(product);
    }
    return found;
}

// The image DVD, when it is offered and serves the group.
ETProductAbstract* etImageDVDFor(int productGroup)
{
    if (!ETApplicationConfig::instance()->imageDVDEnabled())
        return nullptr;
    ETProductAbstract* dvd = ETProductRegistry::instance()->imageDVDProduct();
    // The DVD has to carry exactly this group's flag; a shared bit, which is enough in
    // etProductsOfGroup, does not do here.
    return dvd && dvd->keyAccountProductType() == productGroup ? dvd : nullptr;
}

// Whether a retail partner other than the edition's own is chosen.
bool etPartnerChosen()
{
    // Both conditions are needed: outside the generic mode there is no partner to choose, and in
    // it the generic master number stands for "none chosen yet".
    ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
    return keyAccounts->isGeneric()
        && keyAccounts->masterKeyAccount() != ETGenericKeyAccountController::genericMasterNumber();
}

void etSetBoldHeader(QTreeWidgetItem* header, int column, const QString& text, Qt::Alignment alignment)
{
    header->setText(column, text);
    QFont font = header->font(column);
    font.setBold(true);
    header->setFont(column, font);
    // setTextAlignment replaces the whole alignment, so the vertical part has to be given along
    // with the horizontal one.
    header->setTextAlignment(column, alignment | Qt::AlignVCenter);
}

void etSetCell(QTreeWidgetItem* item, int column, const QString& text, Qt::Alignment alignment = Qt::AlignRight)
{
    item->setText(column, text);
    item->setTextAlignment(column, alignment | Qt::AlignVCenter);
}

// Fills the columns from..columns-1 that hold no text yet with " ".
void etBlankRest(QTreeWidgetItem* item, int from, int columns)
{
    // Each column of the range is overwritten without a look at its present text, so from has to
    // be the first column that the caller has not filled.
    for (int column = from; column < columns; ++column)
        etSetCell(item, column, kBlank);
}

// The photo-book families of the book table, in display order, with the
// page size (width x height in tenths of a millimetre) that the heading
// names; 0 x 0 for a family whose heading names none.
struct ETBookFamily
{
    // The type ids of the family, in the order in which their rows appear below the heading.
    QList<int> types;
    // The untranslated source text; fillBookTable passes it through tr when it makes the row.
    const char* heading;
    QSize page;
};

// The order of the entries is the order on screen, and an id stands in one entry only. An entry
// without ids gets no book from etFamilyOfType, so its row is dropped again in fillBookTable.
// 42x30 cm is written as {4200, 3000}.
const ETBookFamily kBookFamilies[] = {
    {{18, 19}, QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH Panorama XXL (ca. 42x30 cm)"), {4200, 3000}},
    {{38}, QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH XXL (ca. 28x36 cm)"), {2800, 3600}},
    {{32, 30, 31, 39}, QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH XL (ca. 30x30 cm)"), {3000, 3000}},
    {{13}, QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH klein (ca. 14x13 cm)"), {1400, 1300}},
    {{29, 16, 8, 17, 40},
     QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH quadratisch (ca. 21x21 cm)"),
     {2100, 2100}},
    {{28, 14, 6, 15}, QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH groß (ca. 21x28 cm)"), {2100, 2800}},
    {{35, 41}, QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH Panorama groß (ca. 28x21 cm)"), {2800, 2100}},
    {{11, 10}, QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH mit Fenster"), {}},
    {{}, QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH XL auf Fotopapier (ca. 30x30 cm)"), {}},
    {{},
     QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH Panorama groß auf Fotopapier (ca. 28x21 cm)"),
     {}},
    {{},
     QT_TRANSLATE_NOOP("ETPriceListDialogTabWidget", "Zelk FOTOBUCH quadratisch auf Fotopapier (ca. 21x21 cm)"),
     {}},
};
constexpr int kBookFamilyCount = int(sizeof(kBookFamilies) / sizeof(kBookFamilies[0]));

// Whether a page of the size is the family's "ca." size: within 3 cm each way.
bool etFitsFamily(const QSize& page, const ETBookFamily& family)
{
    // 300 tenths of a millimetre, and a difference of exactly 300 still fits. The value has to
    // stay below the gaps between neighbouring families: 21x21 and 21x28 cm differ by 700 in
    // height, and 30x30 and 28x36 cm by 600.
    constexpr int tolerance = 300;
    return !family.page.isEmpty() && std::abs(page.width() - family.page.width()) <= tolerance
        && std::abs(page.height() - family.page.height()) <= tolerance;
}

// The family a book type is listed under: the one that lists its id, as
// long as the type's own page size (from its configuration) is the size
// the family's heading names; else the first family of that page size. -1
// when the id is in no family, or its page is of no family's size: a book
// is rather left out than shown under another size.
int etFamilyOfType(const ETProductType& type)
{
    // Has to be in the same unit as the page sizes in kBookFamilies, since the two are subtracted
    // from each other.
    const QSize page = type.usablePrintSize(16);
    int listedIn = -1;
    // The loop ends at the first family that lists the id; listedIn stays -1 when none does.
    for (int index = 0; index < kBookFamilyCount && listedIn < 0; ++index) {
        if (kBookFamilies[index].types.contains(type.id()))
            listedIn = index;
    }
    // The listed family also stands when one of the two sizes is unknown, because then nothing
    // contradicts the heading. An id in no family returns -1 here and does not reach the search by
    // size.
    if (listedIn < 0 || page.isEmpty() || kBookFamilies[listedIn].page.isEmpty()
        || etFitsFamily(page, kBookFamilies[listedIn]))
        return listedIn;
    // Example: type 8 is listed under 21x21 cm. If its configuration gives a page of 2800 x 2100,
    // the width is off by 700, so the search goes on and ends at the 28x21 cm family, index 6.
    for (int index = 0; index < kBookFamilyCount; ++index) {
        if (!kBookFamilies[index].types.isEmpty() && etFitsFamily(page, kBookFamilies[index]))
            return index;
    }
    return -1;
}

// The binding that names a book type's row by the type's id; 0 for none.
int etBindingOfTypeId(int typeId)
{
    // Ids 10 and 11 fall to the default on purpose of the caller: fillBookTable names their rows
    // itself before it asks for a binding.
    switch (typeId) {
    case 6:
    case 8:
        return 1;
    case 15:
    case 17:
    case 32:
    case 35:
    // Id 37 is in no entry of kBookFamilies, so its book can only get a row in a family made for
    // its own page size.
    case 37:
    case 38:
        return 2;
    case 14:
    case 16:
        return 4;
    case 13:
    case 28:
    case 29:
        return 256;
    case 18:
    case 30:
        return 512;
    case 19:
    case 31:
        return 1024;
    case 39:
    case 40:
    case 41:
        return 2048;
    default:
        return 0;
    }
}

// The binding that names a book type's row: the one its configuration
// gives it (a catalogue may bind a type otherwise than the id suggests),
// else the one of its id; 0 for none.
int etBindingOfType(const ETProductType& type)
{
    const int configured = type.binding();
    const ETHumanReadable* names = ETHumanReadable::instance();
    // The code is translated to a name and back. Only a code that survives this round trip has a
    // name of its own; with another one the row would get a wrong or empty name, so the id decides
    // instead.
    if (configured != 0 && names->bindingFromName(names->bindingName(configured)) == configured)
        return configured;
    return etBindingOfTypeId(type.id());
}

// Photo books of one order-code stem, in catalogue order.
struct ETBookGroup
{
    // Holds at least one book once the group exists, because a group is created by appending to
    // it. The first book's type stands for the whole group.
    QList<ETProductFotoBook*> books;
    // Null until fillBookTable has made the row, and it stays null when the group ended up in no
    // family. The tree owns the row, not the group.
    QTreeWidgetItem* typeRow = nullptr;
};

} // namespace

// The page is filled when the constructor returns. buildForm has to come first, as everything
// after it uses the two trees.
ETPriceListDialogTabWidget::ETPriceListDialogTabWidget(int productGroup, const ETAPMPriceKey& key, QWidget* parent)
    : QWidget(parent)
    , m_productGroup(productGroup)
    , m_key(key)
{
    buildForm();
    // Has to be set before updatePrices below, whose fill consumes it. The flag is shared by all
    // pages, which works because each page fills itself right after setting it.
    g_firstFill.store(true);

    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    for (QTreeWidget* tree : {m_treeWidgetProducts, m_treeWidgetTransfer}) {
        QPalette palette = tree->palette();
        // Roles 33 and 35 are the ones colourRow gives column 0 of plain and alternate rows, so
        // the empty area below the rows matches them.
        palette.setColor(QPalette::Base, appearance->color(33));
        palette.setColor(QPalette::AlternateBase, appearance->color(35));
        tree->setPalette(palette);
    }
    m_treeWidgetProducts->setWordWrap(true);

    // Starts in the first currency; 1 would select the second one.
    updatePrices(0, key);
}

ETPriceListDialogTabWidget::~ETPriceListDialogTabWidget() = default;

// Creates the widgets and their layout, and connects the signals. It sets placeholder texts only;
// updatePrices replaces those that become visible. All widgets get a parent, so Qt deletes them
// together with the page.
void ETPriceListDialogTabWidget::buildForm()
{
    setObjectName(QStringLiteral("ETPriceListDialogTabWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(661, 431);
    setMinimumSize(200, 100);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(2);
    grid->setContentsMargins(5, 5, 5, 5);

    m_label = new QLabel(QStringLiteral("TextLabel"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy headingPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The stretch gives spare width to the heading column, which keeps the details buttons narrow
    // at the right edge.
    headingPolicy.setHorizontalStretch(1);
    m_label->setSizePolicy(headingPolicy);
    grid->addWidget(m_label, 0, 0, 1, 1);

    m_frameDetails = new QFrame(this);
    m_frameDetails->setObjectName(QStringLiteral("frameDetails"));
    m_frameDetails->setFrameShape(QFrame::NoFrame);
    auto* detailsGrid = new QGridLayout(m_frameDetails);
    detailsGrid->setObjectName(QStringLiteral("gridLayout"));
    detailsGrid->setContentsMargins(0, 0, 0, 0);
    detailsGrid->setVerticalSpacing(0);
    // Grows vertically and so pushes the label and the two buttons down to the lower edge of the
    // frame.
    detailsGrid->addItem(new QSpacerItem(38, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0, 1, 2);
    m_labelDetails = new QLabel(tr("Preisdetails:"), m_frameDetails);
    m_labelDetails->setObjectName(QStringLiteral("labelDetails"));
    m_labelDetails->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    detailsGrid->addWidget(m_labelDetails, 1, 0);
    m_tbExpand = new QToolButton(m_frameDetails);
    m_tbExpand->setObjectName(QStringLiteral("tbExpand"));
    m_tbExpand->setText(tr("einblenden"));
    m_tbExpand->setMaximumHeight(20);
    detailsGrid->addWidget(m_tbExpand, 1, 1);
    m_tbCollapse = new QToolButton(m_frameDetails);
    m_tbCollapse->setObjectName(QStringLiteral("tbCollapse"));
    m_tbCollapse->setText(tr("ausblenden"));
    m_tbCollapse->setMaximumHeight(20);
    detailsGrid->addWidget(m_tbCollapse, 1, 2);
    // Spans the rows of both the title and the date, so the buttons sit beside the two labels and
    // directly above the table.
    grid->addWidget(m_frameDetails, 0, 1, 2, 1);

    m_labelDate = new QLabel(QStringLiteral("TextLabel"), this);
    m_labelDate->setObjectName(QStringLiteral("labelDate"));
    m_labelDate->setSizePolicy(headingPolicy);
    grid->addWidget(m_labelDate, 1, 0, 1, 1);

    m_treeWidgetProducts = new QTreeWidget(this);
    m_treeWidgetProducts->setObjectName(QStringLiteral("treeWidgetProducts"));
    m_treeWidgetProducts->setAlternatingRowColors(true);
    m_treeWidgetProducts->setSelectionMode(QAbstractItemView::NoSelection);
    m_treeWidgetProducts->setWordWrap(true);
    m_treeWidgetProducts->headerItem()->setText(0, QStringLiteral("1"));
    grid->addWidget(m_treeWidgetProducts, 2, 0, 1, 2);

    m_lTransferHead = new QLabel(QStringLiteral("TextLabel"), this);
    m_lTransferHead->setObjectName(QStringLiteral("lTransferHead"));
    grid->addWidget(m_lTransferHead, 3, 0, 1, 2);

    m_treeWidgetTransfer = new QTreeWidget(this);
    m_treeWidgetTransfer->setObjectName(QStringLiteral("treeWidgetTransfer"));
    m_treeWidgetTransfer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Enough for a header and a single row, which is all that fillTransferTable puts in.
    m_treeWidgetTransfer->setMaximumHeight(50);
    m_treeWidgetTransfer->setAlternatingRowColors(true);
    m_treeWidgetTransfer->headerItem()->setText(0, QStringLiteral("Preis"));
    grid->addWidget(m_treeWidgetTransfer, 4, 0, 1, 2);

    m_lTransfer = new QLabel(QStringLiteral("TextLabel"), this);
    m_lTransfer->setObjectName(QStringLiteral("lTransfer"));
    m_lTransfer->setWordWrap(true);
    grid->addWidget(m_lTransfer, 5, 0, 1, 2);

    m_lTax = new QLabel(QStringLiteral("TextLabel"), this);
    m_lTax->setObjectName(QStringLiteral("lTax"));
    m_lTax->setWordWrap(true);
    grid->addWidget(m_lTax, 6, 0, 1, 2);

    // The signals carry the item, but the slots ignore it: opening or closing one row shifts the
    // colours of the rows below it, so the whole table is coloured again.
    connect(m_treeWidgetProducts, &QTreeWidget::itemExpanded, this,
            &ETPriceListDialogTabWidget::on_treeWidgetProducts_expanded);
    connect(m_treeWidgetProducts, &QTreeWidget::itemCollapsed, this,
            &ETPriceListDialogTabWidget::on_treeWidgetProducts_collapsed);
    connect(m_tbExpand, &QToolButton::clicked, this, &ETPriceListDialogTabWidget::on_tbExpand_clicked);
    connect(m_tbCollapse, &QToolButton::clicked, this, &ETPriceListDialogTabWidget::on_tbCollapse_clicked);
}

// Refills the whole page for a currency and an order way; it can be called any number of times.
// Currency, key and fee type have to be set before the tables are filled, because headings, prices
// and the number of columns are derived from them.
void ETPriceListDialogTabWidget::updatePrices(int secondCurrency, const ETAPMPriceKey& key)
{
    // Held for the whole refill; nothing in here runs the event loop.
    std::scoped_lock lock(m_lock);
    m_secondCurrency = secondCurrency;
    m_key = key;

    ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
    const int keyAccount = keyAccounts->keyAccountForProductType(m_productGroup);
    // When the group has no key-account product, the fee type keeps the value it had before.
    if (const ETProductAbstract* own = keyAccounts->keyAccountProduct(keyAccount))
        m_handlingFeeType = own->priceListType();

    const bool generic = keyAccounts->isGeneric();
    const bool partnerChosen = etPartnerChosen();
    // A chosen retail partner is named before the title.
    QString partnerName;
    if (generic && ETGenericKeyAccountController::instance()->currentPartner())
        partnerName = ETGenericKeyAccountController::instance()->currentPartner()->shortName();
    // The label shows rich text, so the partner's name is escaped; a "&" or "<" in it would
    // otherwise be read as markup.
    m_label->setText(QStringLiteral("<h2>")
                     + (partnerName.isEmpty() ? QString() : partnerName.toHtmlEscaped() + QStringLiteral(" - "))
                     + tr("Preis&uuml;bersicht") + QStringLiteral("</h2>"));
    QString date;
    // Only in generic mode does the date line start with a remark on the prices, and the remark
    // calls them non-binding as long as no partner is chosen. Otherwise the line holds the date
    // alone.
    if (generic)
        date = partnerChosen ? tr("Verkaufspreise - ") : tr("Unverbindliche Verkaufspreise - ");
    const QDateTime stamp = keyAccounts->priceListTimestamp(keyAccount);
    date += tr("Stand vom: %1 ").arg(QLocale().toString(stamp.date(), QLocale::ShortFormat));
    m_labelDate->setText(date);

    m_lTransferHead->setText(QStringLiteral("<h2>") + tr("Bearbeitungsgebühr pro Auftrag inklusive Porto und Verpackung")
                             + QStringLiteral("</h2>"));
    m_lTax->setText(tr("Alle Preise verstehen sich inklusive Mehrwertsteuer."));

    // Type 1 shows the fee per order in a table of its own. Type 2 shows it per product in two
    // extra columns, so the table gives way to a note that explains the * and ** of their
    // headings.
    if (m_handlingFeeType == 1) {
        m_lTransfer->hide();
        m_lTransferHead->show();
        m_treeWidgetTransfer->show();
    } else if (m_handlingFeeType == 2) {
        m_lTransfer->setText(tr("* Bei Bestellung mehrerer Produkte wird die jeweils höchste Bearbeitungsgebühr "
                                "(beinhaltet Versand & Verpackung) nur einmal fällig.<br>** Für jeden weiteren "
                                "Artikel fällt der Mengenzuschlag an."));
        m_treeWidgetTransfer->hide();
        m_lTransferHead->hide();
        m_lTransfer->show();
    } else {
        // A fee of another kind (a parcel fee of the dearest product) has
        // neither a table of its own nor a note: nothing of the fee shows,
        // rather than an empty table and the form's placeholder text.
        m_treeWidgetTransfer->hide();
        m_lTransferHead->hide();
        m_lTransfer->hide();
    }

    // Group 8 gets the tree of photo books. The other groups get plain rows, and group 256 leaves
    // out the [DESIGN] add-ons.
    if (m_productGroup == 8)
        fillBookTable();
    else
        fillProductTable(m_productGroup == 256);

    // Reads and clears the flag in one step. Later refills skip the block, so widths that the user
    // has changed by hand survive a change of currency or order way.
    if (g_firstFill.exchange(false)) {
        m_treeWidgetProducts->setColumnWidth(0, 230);
        for (int column = 1; column < m_treeWidgetProducts->columnCount(); ++column)
            m_treeWidgetProducts->resizeColumnToContents(column);
        m_treeWidgetProducts->header()->setSectionsMovable(false);
    }
    // Done on every refill, unlike the product table: the texts of the few fee columns change with
    // key and currency, and nothing else fits their widths.
    m_treeWidgetTransfer->header()->setSectionsMovable(false);
    for (int column = 0; column < m_treeWidgetTransfer->columnCount(); ++column)
        m_treeWidgetTransfer->resizeColumnToContents(column);

    // Needs the finished rows. It also works out m_hasDetails, so it has to run before the line
    // below, which hides the expand and collapse buttons when no row has children.
    updateRowColours();
    m_frameDetails->setVisible(m_hasDetails);
}

// Returns the quantity steps that become the price columns, one per step. The list is kept in
// m_scale and handed out by reference; a rebuild replaces the list, so a reference obtained
// earlier must not be used after one.
const QList<ETAPMPriceRow>& ETPriceListDialogTabWidget::scalePoints(bool rebuild)
{
    if (m_scale && !rebuild)
        return *m_scale;
    ETAPMPriceRows rows;
    ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
    const QList<int> numbers = keyAccounts->keyAccountNumbers();
    for (int number : numbers) {
        // Several key accounts can belong to the group; the steps of all of them are merged into
        // one set of columns.
        if (keyAccounts->productType(number) != m_productGroup)
            continue;
        const ETAPMPriceRows found = keyAccounts->priceKeySets(number, m_key);
        rows.insert(found.begin(), found.end());
    }
    m_scale = std::make_unique<QList<ETAPMPriceRow>>(rows.begin(), rows.end());
    return *m_scale;
}

QString ETPriceListDialogTabWidget::currencyText() const
{
    ETCurrencyConfig* currencies = ETCurrencyConfig::instance();
    // Both conditions count: the page has to be set to the second currency and the ordering
    // details have to name one. Otherwise the first currency's name is used.
    const bool second = m_secondCurrency == 1 && !ETOrderingDetails::instance()->secondCurrency().isEmpty();
    return currencies->currency(second)->shortName();
}

// Makes the heading of a price column from its scale point. Example: model 1 with from 10 gives
// "ab 10 Stk", while from 0 means there is no step and gives the plain price heading with the
// currency.
QString ETPriceListDialogTabWidget::scaleText(const ETAPMPriceRow& point) const
{
    if (point.from == 0)
        return tr("Preis (in %1)").arg(currencyText());
    switch (point.model) {
    case 1:
    case 3:
        return tr("ab %1 Stk").arg(point.from);
    case 2:
        // A package is sold for a fixed number of pieces, so the upper end of the range is named
        // and not the lower one.
        if (point.package)
            return tr("für %1 Stk").arg(point.to);
        return tr("ab %1 Stk").arg(point.from);
    case 4:
        // Here from is an amount of money in cents and not a number of pieces, which is why it
        // goes through priceText.
        return tr("ab %1 %2 Bestellwert").arg(priceText(point.from), currencyText());
    default:
        return QString();
    }
}

// Turns cents into text. Zero and negative values such as -1, the mark for "no price", give the
// blank text. With showZero the amount is formatted in any case, which the fee table uses so that
// a free order shows as zero and not as a gap.
QString ETPriceListDialogTabWidget::priceText(int cents, bool showZero) const
{
    if (cents < 1 && !showZero)
        return kBlank;
    return ETCurrencyConfig::instance()->formatAmount(cents, m_secondCurrency == 1);
}

// The index of the first column after the prices. With three scale points it is 4 (column 0 is the
// product, 1 to 3 are prices); with none it is 2, because setPriceHeader still makes one price
// column. It reads m_scale without building it, so scalePoints has to have run before.
int ETPriceListDialogTabWidget::feeColumn() const
{
    const qsizetype points = m_scale ? m_scale->size() : 0;
    return 1 + int(std::max<qsizetype>(points, 1));
}

// Has to agree with the count that setPriceHeader returns. With three points and fee type 2 that
// is 4 + 2 + 1 = 7: product, three prices, fee, surcharge and the empty end column.
int ETPriceListDialogTabWidget::columnCount() const
{
    return feeColumn() + (m_handlingFeeType == 2 ? 2 : 0) + 1;
}

// Builds the header of the product table and returns its number of columns. The order of the
// columns is fixed here, and the row methods, feeColumn and colourRow rely on it.
int ETPriceListDialogTabWidget::setPriceHeader()
{
    const QList<ETAPMPriceRow>& points = scalePoints();
    QTreeWidgetItem* header = new QTreeWidgetItem;
    int column = 0;
    etSetBoldHeader(header, column++, tr("Produkt"), Qt::AlignLeft);
    if (points.isEmpty()) {
        etSetBoldHeader(header, column++, tr("Preis (in %1)").arg(currencyText()), Qt::AlignRight);
    } else {
        for (const ETAPMPriceRow& point : points)
            etSetBoldHeader(header, column++, scaleText(point), Qt::AlignRight);
    }
    if (m_handlingFeeType == 2) {
        etSetBoldHeader(header, column, tr("Bearbeitungsgebühr*"), Qt::AlignRight);
        // The column moves on only here, so that heading and tooltip land on the same column.
        header->setToolTip(column++, tr("Bearbeitungsgebühr beinhaltet Versand & Verpackung (in %1)").arg(currencyText()));
        etSetBoldHeader(header, column, tr("Mengenzuschlag**"), Qt::AlignRight);
        header->setToolTip(column++, tr("Mengenzuschlag für jeden weiteren Artikel (in %1)").arg(currencyText()));
    }
    // The empty end column takes up the width left over in the table, so the column before it is
    // not stretched. colourRow counts the fee columns back from it.
    etSetBoldHeader(header, column++, QString(), Qt::AlignRight);
    m_treeWidgetProducts->setColumnCount(column);
    // The tree takes ownership of the new header item and replaces the former one.
    m_treeWidgetProducts->setHeaderItem(header);
    return column;
}

// Orders names the way people read numbers: "9x13" comes before "10x15", and "Poster 9" before
// "Poster 10", where a plain comparison would do the reverse. It has to stay a strict ordering,
// since std::stable_sort depends on that.
bool ETPriceListDialogTabWidget::naturalLess(const QString& a, const QString& b)
{
    // Static, so the two patterns are compiled once and not for every comparison of a sort.
    static const QRegularExpression leadingNumber(QStringLiteral("^(\\d+)(.*)$"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordAndNumber(QStringLiteral("^(\\D+)(\\d+)(.*)$"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch numberA = leadingNumber.match(a);
    const QRegularExpressionMatch numberB = leadingNumber.match(b);
    if (numberA.hasMatch() && numberB.hasMatch()) {
        const int order = etCompareDigits(numberA.captured(1), numberB.captured(1));
        if (order != 0)
            return order < 0;
        // Equal numbers: the rests as plain strings (a rest that is a prefix
        // of the other comes first), then the whole names.
        const int rest = numberA.captured(2).compare(numberB.captured(2));
        if (rest != 0)
            return rest < 0;
        // Reached with names such as "013 A" and "13 A", which differ only in leading zeros; the
        // plain comparison still gives them a fixed order.
        return a < b;
    }
    const QRegularExpressionMatch wordA = wordAndNumber.match(a);
    const QRegularExpressionMatch wordB = wordAndNumber.match(b);
    // Numbers are compared only behind the same word. With different words, the words themselves
    // decide in the plain comparison below.
    if (wordA.hasMatch() && wordB.hasMatch() && wordA.captured(1) == wordB.captured(1)) {
        const int order = etCompareDigits(wordA.captured(2), wordB.captured(2));
        if (order != 0)
            return order < 0;
    }
    return a < b;
}

// Returns the products of a group that get a row of their own, by the same test as
// fillProductTable but without sorting and without add-ons.
QList<ETProductAbstract*> ETPriceListDialogTabWidget::listedProducts(int productGroup)
{
    QList<ETProductAbstract*> listed;
    const QList<ETProductAbstract*> products = etProductsOfGroup(productGroup);
    for (ETProductAbstract* product : products) {
        if (etUpperHead(product) == QLatin1String("[STORAGE]"))
            continue;
        if (!etAlwaysListed(product->keyAccountProductType())
            && !etOfferedOnStartScreen(product->orderTxtValue(QStringLiteral("TYPE"))))
            continue;
        listed.append(product);
    }
    // The DVD is appended last and does not have to be on the start screen; the checks in
    // etImageDVDFor are enough here.
    if (ETProductAbstract* dvd = etImageDVDFor(productGroup))
        listed.append(dvd);
    return listed;
}

// Fills a product's price and fee cells; the name in column 0 is the caller's task. Returns false
// when the product cannot be had by the current order way, in which case the first price cell
// holds a hint to choose another one.
bool ETPriceListDialogTabWidget::fillProductRow(QTreeWidgetItem* item, ETProductAbstract* product)
{
    const QList<ETAPMPriceRow>& points = scalePoints();
    const QString unavailable = tr("Bitte wählen Sie einen anderen Lieferweg");
    bool available = true;
    int column = 1;
    if (points.isEmpty()) {
        etSetCell(item, column++, unavailable, Qt::AlignLeft);
        available = false;
    } else {
        for (const ETAPMPriceRow& point : points) {
            const QString text = priceText(product->priceForQuantity(m_key, qMakePair(point.model, point.from)));
            // Only the first price column decides on availability. A missing price in a later
            // column just leaves that cell blank.
            if (column == 1 && text == kBlank) {
                etSetCell(item, column++, unavailable, Qt::AlignLeft);
                available = false;
            } else {
                etSetCell(item, column++, text);
            }
        }
    }
    if (m_handlingFeeType == 2 && available) {
        etSetCell(item, column++, priceText(product->transferBasePrice(m_key)));
        etSetCell(item, column++, priceText(product->transferUnitPrice(m_key)));
    } else if (m_handlingFeeType == 2) {
        etSetCell(item, column++, kBlank);
        etSetCell(item, column++, kBlank);
    }
    etSetCell(item, column, QString());
    return available;
}

// Adds an add-on as a child row with its own prices. Unlike fillProductRow it leaves a missing
// price blank and gives no hint about the order way.
void ETPriceListDialogTabWidget::addAddOnRow(QTreeWidgetItem* parent, ETProductAbstract* addOn)
{
    const QList<ETAPMPriceRow>& points = scalePoints();
    auto* row = new QTreeWidgetItem(parent);
    etSetCell(row, 0, addOn->name(), Qt::AlignLeft);
    int column = 1;
    if (points.isEmpty()) {
        // Without scale points the table has a single price column, which gets the price of one
        // piece.
        etSetCell(row, column++, priceText(addOn->price(1, m_key)));
    } else {
        for (const ETAPMPriceRow& point : points)
            etSetCell(row, column++, priceText(addOn->priceForQuantity(m_key, qMakePair(point.model, point.from))));
    }
    if (m_handlingFeeType == 2) {
        etSetCell(row, column++, priceText(addOn->transferBasePrice(m_key)));
        etSetCell(row, column++, priceText(addOn->transferUnitPrice(m_key)));
    } else {
        etSetCell(row, column++, QString());
    }
    // The parent row is not in the tree yet and may know fewer columns than the header, so the
    // larger of the two counts is used.
    etBlankRest(row, column, std::max(parent->columnCount(), m_treeWidgetProducts->columnCount()));
}

// Builds a flat table with a row per product and its add-ons as children. It works in two passes,
// because an add-on can come before the product it belongs to in the sorted list.
void ETPriceListDialogTabWidget::fillProductTable(bool canvasMode)
{
    m_treeWidgetProducts->clear();
    m_treeWidgetTransfer->clear();
    // The keys are pointers to rows that clear has just deleted, so the map must be emptied
    // together with the tree.
    m_collapsedTexts.clear();
    setPriceHeader();

    QList<ETProductAbstract*> products = etProductsOfGroup(m_productGroup);
    // A stable sort, so products of the same name keep their catalogue order.
    std::stable_sort(products.begin(), products.end(), [](const ETProductAbstract* a, const ETProductAbstract* b) {
        return naturalLess(a->name(), b->name());
    });
    // Appended after sorting so that the DVD comes last. In this table it still has to pass the
    // listing test in the loop below.
    if (ETProductAbstract* dvd = etImageDVDFor(m_productGroup))
        products.append(dvd);

    QList<QTreeWidgetItem*> rows;
    QHash<QString, QTreeWidgetItem*> rowsByCode;
    QList<ETProductAbstract*> addOns;
    for (ETProductAbstract* product : products) {
        const QString head = etUpperHead(product);
        if (head == QLatin1String("[STORAGE]"))
            continue;
        const QString code = product->orderTxtValue(QStringLiteral("TYPE"));
        if (etAlwaysListed(product->keyAccountProductType()) || etOfferedOnStartScreen(code)) {
            auto* row = new QTreeWidgetItem;
            etSetCell(row, 0, product->name(), Qt::AlignLeft);
            fillProductRow(row, product);
            // When two products share a type code, the later row replaces the earlier one here,
            // and add-ons go to the later row only.
            rowsByCode.insert(code, row);
            // Products that are not listed themselves can still be add-ons: [FRAME] in either
            // mode, [DESIGN] only outside canvas mode. Whatever is neither is left out of the
            // table.
            rows.append(row);
        } else if ((!canvasMode && product->orderTxtHead() == QLatin1String("[DESIGN]"))
                   || product->orderTxtHead() == QLatin1String("[FRAME]")) {
            addOns.append(product);
        }
    }

    for (ETProductAbstract* addOn : addOns) {
        // Only content products are add-ons; others are left out.
        const auto* content = dynamic_cast<const ETProductContent*>(addOn);
        // A price of -1 means that the add-on is not sold by this order way, so it gets no row at
        // all.
        if (!content || addOn->price(1, m_key) == -1)
            continue;
        const QList<ETProductType> types = content->linkedTypes();
        // An add-on linked to several types gets a row below each of them; types that have no row
        // in this table are passed over.
        for (const ETProductType& type : types) {
            if (QTreeWidgetItem* parent = rowsByCode.value(type.name()))
                addAddOnRow(parent, addOn);
        }
    }

    // The rows are added complete and in one go; from here on the tree owns them and their
    // children.
    m_treeWidgetProducts->addTopLevelItems(rows);
    fillTransferTable();
}

// Builds the tree of photo books: size family, then binding, then page counts or base and step
// price. The books are first grouped by order code, the groups are then assigned to families,
// after that the rows are made, and add-ons come last because they need the finished type rows.
void ETPriceListDialogTabWidget::fillBookTable()
{
    m_treeWidgetProducts->clear();
    m_treeWidgetTransfer->clear();
    m_collapsedTexts.clear();
    const int columns = setPriceHeader();
    const QList<ETAPMPriceRow>& points = scalePoints();
    // Has to come after setPriceHeader and scalePoints, since feeColumn counts the points they
    // have fetched.
    const int feeAt = feeColumn();
    const bool fees = m_handlingFeeType == 2;
    const bool pageIncrement = ETAppearanceConfig::instance()->forceShowBookPageIncrement();
    const QString from = tr("ab %1");

    // Book groups by the order code's stem, visited in ascending order.
    QMap<QString, ETBookGroup> groups;
    QList<ETProductContent*> contents;
    const QList<ETProductAbstract*> products = etProductsOfGroup(m_productGroup);
    for (ETProductAbstract* product : products) {
        if (etUpperHead(product) == QLatin1String("[STORAGE]"))
            continue;
        // Content products are set aside until the type rows exist. Products that are neither
        // content nor photo books do not appear in this table.
        if (auto* content = dynamic_cast<ETProductContent*>(product)) {
            contents.append(content);
            continue;
        }
        if (auto* book = dynamic_cast<ETProductFotoBook*>(product)) {
            const QString code = book->orderTxtValue(QStringLiteral("TYPE"));
            // The part before the first underscore is the stem: "ABC_24" and "ABC_48" both go to
            // the group "ABC", so the page counts of a book end up under one row.
            groups[code.section(QLatin1Char('_'), 0, 0)].books.append(book);
        }
    }

    // The book groups of each family: those of the ids it lists, in its
    // order, then those of other ids whose page size it names.
    struct FamilyRows
    {
        QString heading;
        QList<ETBookGroup*> groups;
    };
    QList<FamilyRows> families;
    // The keys are the addresses of the values in groups. They stay valid because nothing is added
    // to or removed from groups after this point.
    QMap<ETBookGroup*, int> familyOfGroup;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (!it->books.isEmpty())
            familyOfGroup.insert(&it.value(), etFamilyOfType(it->books.first()->type()));
    }
    for (int index = 0; index < kBookFamilyCount; ++index) {
        FamilyRows family {tr(kBookFamilies[index].heading), {}};
        const QList<int>& listed = kBookFamilies[index].types;
        for (int typeId : listed) {
            // The outer loop runs over the listed ids, so their order decides the order of the
            // rows; groups that share an id follow in the order of their stems.
            for (auto it = groups.begin(); it != groups.end(); ++it) {
                if (familyOfGroup.value(&it.value(), -1) == index && it->books.first()->type().id() == typeId)
                    family.groups.append(&it.value());
            }
        }
        // Picks up the groups that etFamilyOfType has moved here by page size, whose id is
        // therefore not in this family's list.
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            if (familyOfGroup.value(&it.value(), -1) == index && !listed.contains(it->books.first()->type().id()))
                family.groups.append(&it.value());
        }
        // Families without groups are appended too, so an index in families equals the one in
        // kBookFamilies; the empty ones are dropped when the rows are made.
        families.append(family);
    }
    // A book the start page sells whose size no family names still has its
    // prices listed: under a family of its own page size, after the others.
    QMap<QPair<int, int>, int> familyOfSize;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->books.isEmpty() || familyOfGroup.value(&it.value(), -1) >= 0 || !etOfferedOnStartScreen(it.key()))
            continue;
        const QSize page = it->books.first()->type().usablePrintSize(16);
        // Without a page size there is nothing to name the family by, so the book is left out.
        if (page.isEmpty())
            continue;
        // Whole centimetres, as the other families name their sizes.
        const QPair<int, int> size((page.width() + 50) / 100, (page.height() + 50) / 100);
        // Sizes that round alike share a family: 2970 x 2100 and 3030 x 2090 both become 30x21.
        // The size is noted before the append, when families.size() is still the index of the new
        // entry.
        if (!familyOfSize.contains(size)) {
            familyOfSize.insert(size, int(families.size()));
            families.append({tr("Zelk FOTOBUCH (ca. %1x%2 cm)").arg(size.first).arg(size.second), {}});
        }
        // Looked up by index and not through a kept pointer, because appending to the list can
        // move its elements.
        families[familyOfSize.value(size)].groups.append(&it.value());
    }
    QList<QTreeWidgetItem*> familyRows;
    for (const FamilyRows& family : std::as_const(families)) {
        auto* familyRow = new QTreeWidgetItem;
        etSetCell(familyRow, 0, family.heading, Qt::AlignLeft);
        etBlankRest(familyRow, 1, columns);
        QTreeWidgetItem* cheapestType = nullptr;
        // INT_MAX stands for "no price yet" in all the searches for a minimum below.
        int cheapestPrice = INT_MAX;

        for (ETBookGroup* bookGroup : family.groups) {
            ETBookGroup& group = *bookGroup;
            const ETProductType type = group.books.first()->type();
            const int typeId = type.id();
            auto* typeRow = new QTreeWidgetItem;
            // The name that remains when neither the configuration nor the id yields a binding.
            QString name = QStringLiteral("default");
            if (typeId == 11)
                name = tr("%1 Hochkant (ca. 21x28 cm)").arg(ETHumanReadable::instance()->bindingName(1));
            else if (typeId == 10)
                name = tr("%1 Quer (ca. 28x21 cm)").arg(ETHumanReadable::instance()->bindingName(1));
            else if (const int binding = etBindingOfType(type))
                name = ETHumanReadable::instance()->bindingName(binding);
            etSetCell(typeRow, 0, name, Qt::AlignLeft);
            int rowPrice = INT_MAX;

            // Two ways to show a book. Here it has a base row for the smallest page count and a
            // row for each further step of pages; in the other branch each page count has its own
            // row.
            if (pageIncrement) {
                const int minPages = type.minNumOfPages();
                auto* baseRow = new QTreeWidgetItem(typeRow);
                etSetCell(baseRow, 0, tr("Grundpreis für %1 Seiten").arg(minPages), Qt::AlignLeft);
                auto* stepRow = new QTreeWidgetItem(typeRow);
                etSetCell(stepRow, 0, tr("Weitere %1 Seiten (max %2 Seiten)")
                                          .arg(type.pageStep())
                                          .arg(type.maxNumOfPages()),
                          Qt::AlignLeft);
                // The step price goes into the first price column only; the remaining cells are
                // blanked further down.
                etSetCell(stepRow, 1, priceText(type.pageStepPrice()));
                if (points.isEmpty()) {
                    etSetCell(baseRow, 1, priceText(type.bookPrice(minPages)));
                } else {
                    int column = 1;
                    for (const ETAPMPriceRow& point : points) {
                        const QString text =
                            priceText(type.bookPriceForQuantity(minPages, qMakePair(point.model, point.from), m_key));
                        etSetCell(baseRow, column, text);
                        // The type row shows an "ab" price only where there is one, since "ab" in
                        // front of a blank would promise a price.
                        if (text != kBlank)
                            etSetCell(typeRow, column, from.arg(text));
                        ++column;
                    }
                }
                if (fees) {
                    const QString fee = priceText(type.bookTransferBasePrice(minPages, m_key));
                    const QString surcharge = priceText(type.bookTransferUnitPrice(minPages, m_key));
                    etSetCell(baseRow, feeAt, fee);
                    etSetCell(baseRow, feeAt + 1, surcharge);
                    if (fee != kBlank)
                        etSetCell(typeRow, feeAt, from.arg(fee));
                    if (surcharge != kBlank)
                        etSetCell(typeRow, feeAt + 1, from.arg(surcharge));
                    etSetCell(stepRow, feeAt, kBlank);
                    etSetCell(stepRow, feeAt + 1, kBlank);
                }
                const int price = type.bookPrice(minPages);
                // A negative price means none. As INT_MAX it cannot beat a real price when the
                // family looks for its cheapest type.
                rowPrice = price < 0 ? INT_MAX : price;
                for (QTreeWidgetItem* detail : {baseRow, stepRow}) {
                    for (int column = 1; column < columns; ++column) {
                        // Only cells that are still empty are blanked, so the prices set above
                        // stay.
                        if (detail->text(column).isEmpty())
                            etSetCell(detail, column, kBlank);
                    }
                }
            } else {
                int lowestFee = INT_MAX;
                int lowestSurcharge = INT_MAX;
                int cheapestBook = INT_MAX;
                QStringList cheapestTexts;
                for (ETProductFotoBook* book : group.books) {
                    const int pages = book->pageCount();
                    auto* pageRow = new QTreeWidgetItem(typeRow);
                    etSetCell(pageRow, 0, tr("%1 Seiten").arg(pages), Qt::AlignLeft);
                    QStringList texts;
                    if (points.isEmpty()) {
                        // texts has one entry per price column, so the entry at index 0 belongs to
                        // column 1.
                        texts << priceText(type.bookPrice(pages));
                    } else {
                        for (const ETAPMPriceRow& point : points)
                            texts << priceText(
                                type.bookPriceForQuantity(pages, qMakePair(point.model, point.from), m_key));
                    }
                    for (int index = 0; index < texts.size(); ++index)
                        etSetCell(pageRow, 1 + index, texts.at(index));
                    if (fees) {
                        const int fee = type.bookTransferBasePrice(pages, m_key);
                        const int surcharge = type.bookTransferUnitPrice(pages, m_key);
                        etSetCell(pageRow, feeAt, priceText(fee));
                        etSetCell(pageRow, feeAt + 1, priceText(surcharge));
                        // Negative values mean "no fee" and must not become the minimum. Fee and
                        // surcharge are searched separately, so the two lowest values may come
                        // from different page counts.
                        if (fee >= 0)
                            lowestFee = std::min(lowestFee, fee);
                        if (surcharge >= 0)
                            lowestSurcharge = std::min(lowestSurcharge, surcharge);
                    }
                    // The first column not filled yet: behind the two fee columns when they exist,
                    // else right behind the prices.
                    etBlankRest(pageRow, fees ? feeAt + 2 : feeAt, columns);
                    // The cheapest page count so far; a later one wins a tie.
                    const int price = type.bookPrice(pages);
                    if (price >= 0 && price <= cheapestBook) {
                        cheapestBook = price;
                        cheapestTexts = texts;
                    }
                }
                if (!points.isEmpty()) {
                    for (int index = 0; index < cheapestTexts.size(); ++index) {
                        if (cheapestTexts.at(index) != kBlank)
                            etSetCell(typeRow, 1 + index, from.arg(cheapestTexts.at(index)));
                    }
                }
                if (fees) {
                    // A lowest fee of zero gives the blank text, and the cell then stays without
                    // "ab" and is blanked below.
                    if (lowestFee != INT_MAX && priceText(lowestFee) != kBlank)
                        etSetCell(typeRow, feeAt, from.arg(priceText(lowestFee)));
                    if (lowestSurcharge != INT_MAX && priceText(lowestSurcharge) != kBlank)
                        etSetCell(typeRow, feeAt + 1, from.arg(priceText(lowestSurcharge)));
                }
                rowPrice = cheapestBook;
            }

            // Keeps the summary texts of the type row, because colourRows clears them while the
            // row is open and needs them again when it closes. Index 0 belongs to column 1, as
            // column 0 keeps its name throughout.
            QStringList collapsed;
            for (int column = 1; column < columns; ++column) {
                if (typeRow->text(column).isEmpty())
                    etSetCell(typeRow, column, kBlank);
                collapsed << typeRow->text(column);
            }
            m_collapsedTexts.insert(typeRow, collapsed);
            familyRow->addChild(typeRow);
            // Lets the loop over the content products below find the row for its add-ons.
            group.typeRow = typeRow;
            // The first type row wins a tie.
            if (!cheapestType || rowPrice < cheapestPrice) {
                cheapestType = typeRow;
                cheapestPrice = rowPrice;
            }
        }

        // No book belongs to this family. The row is not part of the tree yet, so nothing else
        // would delete it.
        if (!cheapestType) {
            delete familyRow;
            continue;
        }
        // A closed family shows the prices of its cheapest type, taken over column by column; they
        // are kept for the family row too, so it can be opened and closed in the same way.
        const QStringList texts = m_collapsedTexts.value(cheapestType);
        for (int index = 0; index < texts.size(); ++index)
            etSetCell(familyRow, 1 + index, texts.at(index));
        m_collapsedTexts.insert(familyRow, texts);
        familyRow->setToolTip(0, tr("Preisdetails einblenden"));
        familyRows.append(familyRow);
    }

    for (ETProductContent* content : contents) {
        const int unitPrice = content->price(1, m_key);
        const QString value = content->contentType();
        // Content without a price gets no row, and neither does content of the types "10" and
        // "20".
        if (unitPrice == -1 || value == QLatin1String("10") || value == QLatin1String("20"))
            continue;
        const QList<ETProductType> types = content->linkedTypes();
        for (const ETProductType& type : types) {
            const auto group = groups.constFind(type.name());
            // The type may belong to a group that ended up in no family and so has no row to hang
            // the add-on on.
            if (group == groups.constEnd() || !group->typeRow)
                continue;
            auto* row = new QTreeWidgetItem(group->typeRow);
            etSetCell(row, 0, content->name(), Qt::AlignLeft);
            // Only the price of one piece is shown, in the first price column; the other cells,
            // fees included, are blank.
            etSetCell(row, 1, priceText(unitPrice));
            etBlankRest(row, 2, columns);
        }
    }

    m_treeWidgetProducts->addTopLevelItems(familyRows);
    fillTransferTable();
}

// Fills the table of the fee per order. It does so for fee type 1 only; for other types the table
// stays as its caller has cleared it, and updatePrices hides it.
void ETPriceListDialogTabWidget::fillTransferTable()
{
    if (m_handlingFeeType != 1)
        return;
    ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
    const ETProductAbstract* own = keyAccounts->keyAccountProduct(keyAccounts->keyAccountForProductType(m_productGroup));
    QTreeWidgetItem* header = new QTreeWidgetItem;
    auto* values = new QTreeWidgetItem;
    int column = 0;
    // Without a key-account product the list of points is empty, so own is not used below when it
    // is null. The table then shows the heading "Preis" above an empty row.
    const ETAPMPriceRows points = own ? own->priceRows(m_key) : ETAPMPriceRows();
    if (points.empty()) {
        etSetBoldHeader(header, column++, tr("Preis"), Qt::AlignRight);
    } else {
        for (const ETAPMPriceRow& point : points) {
            etSetBoldHeader(header, column, scaleText(point), Qt::AlignRight);
            // Zero is shown as an amount here, since a fee of nothing is a valid statement for an
            // order.
            etSetCell(values, column, priceText(own->priceForQuantity(m_key, qMakePair(point.model, point.from)), true));
            ++column;
        }
    }
    etSetBoldHeader(header, column, QString(), Qt::AlignRight);
    etSetCell(values, column++, QString());
    m_treeWidgetTransfer->setColumnCount(column);
    m_treeWidgetTransfer->setHeaderItem(header);
    m_treeWidgetTransfer->addTopLevelItem(values);
}

void ETPriceListDialogTabWidget::resizeColumns()
{
    // Fits all columns of both tables to their contents, the product column included, so the fixed
    // width from the first fill is given up.
    for (QTreeWidget* tree : {m_treeWidgetProducts, m_treeWidgetTransfer}) {
        for (int column = 0; column < tree->columnCount(); ++column)
            tree->resizeColumnToContents(column);
    }
}

void ETPriceListDialogTabWidget::updateRowColours()
{
    // Reset first, because colourRows only sets it to true.
    m_hasDetails = false;
    QList<QTreeWidgetItem*> rows;
    for (int index = 0; index < m_treeWidgetProducts->topLevelItemCount(); ++index)
        rows.append(m_treeWidgetProducts->topLevelItem(index));
    // The fee columns have colours of their own, but only the product table with fee type 2 has
    // such columns.
    colourRows(rows, false, m_handlingFeeType == 2, m_treeWidgetProducts->columnCount());
    rows.clear();
    for (int index = 0; index < m_treeWidgetTransfer->topLevelItemCount(); ++index)
        rows.append(m_treeWidgetTransfer->topLevelItem(index));
    colourRows(rows, false, false, m_treeWidgetTransfer->columnCount());
}

// Colours the rows and, inside open ones, their children, and returns the shade for the row that
// follows. That keeps the stripes regular across levels: an open plain row with two children gives
// plain, alternate, plain, and the next row is alternate.
bool ETPriceListDialogTabWidget::colourRows(const QList<QTreeWidgetItem*>& rows, bool alternate, bool feeColumns,
                                            int columns)
{
    for (QTreeWidgetItem* row : rows) {
        colourRow(row, alternate, feeColumns, columns);
        bool next = !alternate;
        const auto collapsed = m_collapsedTexts.constFind(row);
        if (row->isExpanded()) {
            if (collapsed != m_collapsedTexts.constEnd()) {
                // An open row gives up its summary prices, because the rows below it now show the
                // details.
                for (int column = 1; column < columns; ++column)
                    row->setText(column, kBlank);
            }
            QList<QTreeWidgetItem*> details;
            for (int index = 0; index < row->childCount(); ++index)
                details.append(row->child(index));
            next = colourRows(details, !alternate, feeColumns, columns);
        } else if (collapsed != m_collapsedTexts.constEnd()) {
            // Puts the kept texts back into a closed row. Both limits are needed, as the kept list
            // and the table may differ in length.
            for (int column = 1; column <= collapsed->size() && column < columns; ++column)
                row->setText(column, collapsed->at(column - 1));
        }
        // Children of closed rows are not coloured here; that happens when the row is opened and
        // the whole table is coloured again.
        if (row->childCount() > 0) {
            m_hasDetails = true;
            row->setToolTip(0, row->isExpanded() ? tr("Preisdetails ausblenden") : tr("Preisdetails einblenden"));
        }
        alternate = next;
    }
    return alternate;
}

void ETPriceListDialogTabWidget::colourRow(QTreeWidgetItem* item, bool alternate, bool feeColumns, int columns)
{
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    // With input source 1 and delivery type 0 the prices are written in the colour of role 43
    // instead of black; the product name in column 0 keeps its own colour.
    const bool cdAtShop = m_key.inputSource() == 1 && m_key.deliveryType() == 0;
    const QColor text = cdAtShop ? appearance->color(43) : QColor(Qt::black);
    for (int column = 0; column < columns; ++column) {
        if (column >= 1)
            item->setForeground(column, text);
        // Counted from the right, because the number of price columns varies: with seven columns
        // the fee is column 4, the surcharge column 5, and column 6 is the empty end.
        const bool feeColumn = feeColumns && (column == columns - 3 || column == columns - 2);
        int role;
        // The price columns also differ from one another, which gives a grid of four shades: in a
        // plain row column 1 takes role 34 and column 2 role 33, in an alternate row 36 and 35.
        // The fee columns use 38 and 39, or 40 and 41.
        if (alternate) {
            if (feeColumn)
                role = column == columns - 3 ? 40 : 41;
            else
                role = column % 2 == 0 ? 35 : 36;
        } else {
            if (feeColumn)
                role = column == columns - 3 ? 38 : 39;
            else
                role = column % 2 == 1 ? 34 : 33;
        }
        item->setBackground(column, appearance->color(role));
    }
}

void ETPriceListDialogTabWidget::on_treeWidgetProducts_expanded()
{
    updateRowColours();
}

void ETPriceListDialogTabWidget::on_treeWidgetProducts_collapsed()
{
    updateRowColours();
}

void ETPriceListDialogTabWidget::on_tbExpand_clicked()
{
    // Expanding row by row would recolour after every row.
    const QSignalBlocker blocker(m_treeWidgetProducts);
    m_treeWidgetProducts->expandAll();
    // Called by hand, since the blocked signals did not trigger the slots; a single pass then sets
    // colours, prices and tooltips for all rows.
    updateRowColours();
}

void ETPriceListDialogTabWidget::on_tbCollapse_clicked()
{
    // Blocks the itemCollapsed signals for the same reason as when expanding, so the table is
    // coloured once and not after every row that closes.
    const QSignalBlocker blocker(m_treeWidgetProducts);
    m_treeWidgetProducts->collapseAll();
    updateRowColours();
}

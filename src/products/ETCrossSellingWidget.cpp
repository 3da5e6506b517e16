/*
 * Builds the panel that recommends a product group and a single product, and leads to them on the
 * start screen. The constructor only lays out the widgets; the first showEvent() has
 * selectNewCrossSellingProduct() draw both recommendations from ETCrossSellingRegistry and fill in
 * texts and pictures. That method also stores the codes which the two button slots later hand to
 * ETStartScreenController, so it has to run before a click can lead anywhere. Product pictures
 * come from the start screen's layout file by way of layoutEntry(), activeImageName() and
 * cropToVisible().
 */
#include "ETCrossSellingWidget.h"

#include "ETAppearanceConfig.h"
#include "ETCrossSellingRegistry.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductGroup.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETPushButton.h"
#include "ETStartScreenController.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

// Guards g_cartSource, which is shared by all widgets of this class.
std::mutex g_cartSourceMutex;
ETCrossSellingWidget::CartProducts g_cartSource;

// A picture name from the layout or the group table, resolved inside the
// resource folders only; an empty text for a name that would lead outside.
QString etResourcePicture(const QString& folder, const QString& name)
{
    // The backslash is tested separately because QDir does not take a leading one for an absolute
    // path on every platform.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('\\')))
        return QString();
    // Splits at both kinds of slash and compares whole parts, so "a..b.png" passes while
    // "x/../y.png" and "x\..\y.png" give an empty text.
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (parts.contains(QStringLiteral("..")))
        return QString();
    return ETPlatformIndependent::instance()->resourcePath(folder + name);
}

struct ETGroupRecommendation
{
    const char* symbol;
    // Source text only: QT_TRANSLATE_NOOP marks it for the translation files, and tr() translates
    // it when it is shown. The context named in the macro must stay the class whose tr() is
    // called.
    const char* headline;
    const char* code;
    // The kind of products the group shows: every kind the table has no row
    // of is shown as the gifts.
    int shownKind;
};

ETGroupRecommendation etGroupOfKind(int kind)
{
    // The kind is compared as a whole number, not bit by bit, so a combination such as 9 lands in
    // the default row. So does 0, which recommendGroupKind() returns when there are no product
    // groups.
    switch (kind) {
    case 8:
        return {"symb_prodcat_fb_01", QT_TRANSLATE_NOOP("ETCrossSellingWidget", "Ihre Digitalfotos als echtes Buch!"),
                "BKQ32_42", PRODUCT_GROUP_BOOK};
    case 256:
        return {"symb_prodcat_deko_01", QT_TRANSLATE_NOOP("ETCrossSellingWidget", "Zeigen Sie Größe!"), "20x30QV", PRODUCT_GROUP_CANVAS};
    case 1:
        return {"symb_prodcat_df_01", QT_TRANSLATE_NOOP("ETCrossSellingWidget", "Fotos zum Mitnehmen!"),
                "premiumfoto", PRODUCT_GROUP_PREMIUMFOTO};
    default:
        return {"symb_prodcat_fg_01", QT_TRANSLATE_NOOP("ETCrossSellingWidget", "Schöne Geschenke"), "RV1",
                PRODUCT_GROUP_FUN};
    }
}

QString etProductHeadline(int kind)
{
    // Unlike the group table, an unlisted kind gets no substitute text; its headline stays empty.
    switch (kind) {
    case 8:
        return ETCrossSellingWidget::tr("<nobr>Ihre Digitalfotos</nobr><br><nobr>als echtes Buch</nobr>");
    case 2:
        return ETCrossSellingWidget::tr("<nobr>Ihre Lieblingsmotive</nobr><br><nobr>als Fotogeschenk</nobr>");
    case 4:
        return ETCrossSellingWidget::tr("<nobr>Das ganze Jahr mit</nobr><br><nobr>Ihren Lieblingsbildern</nobr>");
    case 256:
        return ETCrossSellingWidget::tr("<nobr>Ihre Lieblingsmotive</nobr><br><nobr>als Fotoleinwand</nobr>");
    case 1:
    case 32:
    case 128:
        return ETCrossSellingWidget::tr("Zeigen Sie Größe");
    default:
        return QString();
    }
}

// A label in a row with the given margin.
QHBoxLayout* etRow(QWidget* widget, int margin)
{
    // Created without a parent; the addLayout() call that receives the row takes ownership of it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(margin, margin, margin, margin);
    row->addWidget(widget);
    return row;
}

} // namespace

ETCrossSellingWidget::ETCrossSellingWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ETCrossSellingWidget"));
    // Read once per widget and kept, because each new recommendation looks up its picture in it.
    // If the file gives a null element, products are shown without a picture.
    m_startScreenLayout =
        readXmlFile(QFileInfo(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("startscreen/layout.xml"))));

    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    // The gradient covers the top 400 pixels; a taller panel continues in the second colour.
    QLinearGradient gradient(0, 0, 0, 400);
    gradient.setColorAt(0, appearance->color(21));
    gradient.setColorAt(1, appearance->color(22));
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(gradient));
    setPalette(background);
    // Without this a plain QWidget would not paint the Window brush set above.
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(createTitleBar(tr("Weitere Highlights:")));

    m_groupHeadlineLabel = new QLabel(this);
    m_groupHeadlineLabel->setObjectName(QStringLiteral("groupHeadlineLabel"));
    m_groupHeadlineLabel->setWordWrap(true);
    layout->addLayout(etRow(m_groupHeadlineLabel, 10));
    m_groupImageLabel = new QLabel(this);
    m_groupImageLabel->setObjectName(QStringLiteral("groupImageLabel"));
    layout->addWidget(m_groupImageLabel, 0, Qt::AlignHCenter);
    m_groupButton = new ETPushButton(this, QStringLiteral("../../xselling/but_d03_searchcat_01"));
    m_groupButton->setObjectName(QStringLiteral("groupButton"));
    auto* groupButtonRow = new QHBoxLayout;
    groupButtonRow->setContentsMargins(1, 1, 1, 1);
    groupButtonRow->addWidget(m_groupButton, 0, Qt::AlignHCenter);
    layout->addLayout(groupButtonRow);
    layout->addStretch();

    // Kept as a member, unlike the first title bar, because it is hidden together with the tip
    // pages on narrow screens.
    m_tipTitle = createTitleBar(tr("Unser Tipp:"));
    layout->addWidget(m_tipTitle);

    m_tipPages = new QStackedWidget(this);
    m_tipPages->setObjectName(QStringLiteral("tipPages"));
    auto* giftPage = new QWidget;
    auto* giftLayout = new QVBoxLayout(giftPage);
    giftLayout->setContentsMargins(5, 5, 5, 5);
    giftLayout->setSpacing(5);
    m_giftText = new QTextBrowser(giftPage);
    m_giftText->setObjectName(QStringLiteral("giftText"));
    m_giftText->setMinimumHeight(230);
    const QString giftIcon = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/xselling/icon_gift.png"));
    // A translation has to keep the %1, which takes the absolute path of the icon for the img tag.
    m_giftText->setHtml(
        tr("<h2>Ihr Zelk FOTOBUCH als <font color=\"red\">Geschenk</font></h2><img src=\"%1\" align=\"right\" "
           "width=\"101\" height=\"101\"><p>Wir verpacken Ihr Zelk FOTOBUCH in silbernem Geschenkpapier, inkl. roter "
           "Schleife und einem Aufkleber mit Ihrem Namen.</p><p>Bei Bezahlung per Kreditkarte oder Lastschrift senden "
           "Wir Ihr Geschenk gerne auch direkt, per Post an Ihre Wunschadresse.</p>")
            .arg(QFileInfo(giftIcon).absoluteFilePath()));
    giftLayout->addWidget(m_giftText);
    // The gift page must be added first: selectNewCrossSellingProduct() addresses the pages by
    // index, 0 for the gift and 1 for the product. The stack also takes ownership of the page,
    // which was created without a parent.
    m_tipPages->addWidget(giftPage);

    auto* productPage = new QWidget;
    auto* productLayout = new QVBoxLayout(productPage);
    productLayout->setContentsMargins(5, 5, 5, 5);
    productLayout->setSpacing(5);
    m_productHeadlineLabel = new QLabel(productPage);
    m_productHeadlineLabel->setObjectName(QStringLiteral("productHeadlineLabel"));
    m_productHeadlineLabel->setWordWrap(true);
    m_productHeadlineLabel->setMinimumHeight(50);
    productLayout->addLayout(etRow(m_productHeadlineLabel, 10), 0);
    m_productImageLabel = new QLabel(productPage);
    m_productImageLabel->setObjectName(QStringLiteral("productImageLabel"));
    productLayout->addWidget(m_productImageLabel, 0, Qt::AlignHCenter);
    m_productButton = new ETPushButton(productPage, QStringLiteral("../../xselling/but_d03_crossell_01"));
    m_productButton->setObjectName(QStringLiteral("productButton"));
    auto* productButtonRow = new QHBoxLayout;
    productButtonRow->setContentsMargins(1, 1, 1, 1);
    productButtonRow->addWidget(m_productButton, 0, Qt::AlignHCenter);
    productLayout->addLayout(productButtonRow);
    productLayout->addStretch();
    m_tipPages->addWidget(productPage);
    layout->addWidget(m_tipPages);
    layout->addStretch();

    connect(m_productButton, &QPushButton::clicked, this, &ETCrossSellingWidget::crossSellingButtonClicked);
    connect(m_groupButton, &QPushButton::clicked, this, &ETCrossSellingWidget::groupCrossSellingButtonClicked);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);

    // Explicitly hidden children stay hidden when the panel is shown. The product is still drawn
    // in that case, since its code is also the last resort of the group button.
    if (ETPlatformIndependent::narrowestScreenWidth() < 1000) {
        m_tipPages->hide();
        m_tipTitle->hide();
    }
}

ETCrossSellingWidget::~ETCrossSellingWidget() = default;

void ETCrossSellingWidget::setCartProductsSource(CartProducts source)
{
    std::scoped_lock lock(g_cartSourceMutex);
    g_cartSource = std::move(source);
}

QSet<ETProductAbstract*> ETCrossSellingWidget::cartProducts()
{
    // Copied under the lock and called outside it, so the source may take its time or replace
    // itself. Without a source the order group's products count as the cart.
    CartProducts source;
    {
        std::scoped_lock lock(g_cartSourceMutex);
        source = g_cartSource;
    }
    return source ? source() : ETOrderGroup::instance()->products();
}

QWidget* ETCrossSellingWidget::createTitleBar(const QString& title)
{
    auto* bar = new QWidget(this);
    QPalette palette = bar->palette();
    // Half-transparent black, so the panel's gradient shows through and darkens the bar.
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 128));
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    // The title is inserted into rich text as it is, so a "<" or "&" in it is read as markup.
    auto* label = new QLabel(
        QStringLiteral("<qt><font color=\"white\" size=\"+1\"><b><center>%1</center></b></font></qt>").arg(title), bar);
    layout->addWidget(label);
    return bar;
}

int ETCrossSellingWidget::tipPage() const
{
    return m_tipPages->currentIndex();
}

void ETCrossSellingWidget::showEvent(QShowEvent* event)
{
    // Only the first show draws; hiding and showing the panel again keeps the recommendation. A
    // selection made before the first show is kept too. Drawing before the base handler means the
    // contents are set when the panel appears.
    if (!m_recommended)
        selectNewCrossSellingProduct();
    QWidget::showEvent(event);
}

void ETCrossSellingWidget::selectNewCrossSellingProduct()
{
    m_recommended = true;
    ETCrossSellingRegistry* registry = ETCrossSellingRegistry::instance();
    // Fetched once, so the product recommendation and the gift page decision at the end work on
    // the same set.
    const QSet<ETProductAbstract*> products = cartProducts();
    m_productCode = registry->recommendProduct(products);
    // The registry's fallback code need not be in the catalogue, so this lookup can find nothing;
    // headline, picture and button image then stay as they are.
    if (const ETProductAbstract* product = ETProductRegistry::instance()->productByCode(m_productCode)) {
        const int kind = product->keyAccountProductType();
        m_productHeadlineLabel->setText(tr("<h3>%1</h3>").arg(etProductHeadline(kind)));
        m_productImageLabel->setPixmap(QPixmap::fromImage(productPicture(m_startScreenLayout, m_productCode)));
        m_productButton->setImageName(kind == 1 ? QStringLiteral("../../xselling/cros2prem")
                                                : QStringLiteral("../../xselling/but_d03_crossell_01"));
    }

    // Needs the new m_productCode: the registry adds that product's kind once more to the list it
    // draws from, which makes a group matching the recommended product more likely.
    const ETGroupRecommendation group = etGroupOfKind(registry->recommendGroupKind(m_productCode));
    m_groupCode = QLatin1String(group.code);
    m_groupKind = group.shownKind;
    const QString symbol = etResourcePicture(QStringLiteral("icons/xselling/"), QLatin1String(group.symbol));
    // A null pixmap clears the picture of the previous group.
    m_groupImageLabel->setPixmap(symbol.isEmpty() ? QPixmap() : QPixmap(symbol));
    m_groupHeadlineLabel->setText(tr("<h3>%1</h3>").arg(tr(group.headline)));

    // Gift wrapping takes precedence: the recommended product is filled in either way but is
    // visible only when no cart product offers wrapping.
    m_tipPages->setCurrentIndex(giftWrappingAvailable(products) ? 0 : 1);
}

void ETCrossSellingWidget::crossSellingButtonClicked()
{
    ETStartScreenController::instance()->raiseProduct(m_productCode);
}

void ETCrossSellingWidget::groupCrossSellingButtonClicked()
{
    // The group's own place on the start screen; an edition whose start
    // screen has none for it shows where it offers a product of the group's
    // kind, or else the recommended product: the button never does nothing.
    ETStartScreenController* startScreen = ETStartScreenController::instance();
    QString target = m_groupCode;
    if (!startScreen->hasProduct(target)) {
        QStringList codes = ETCrossSellingRegistry::instance()->codesOfKinds(m_groupKind).values();
        // The codes come from a QSet, whose order can differ between runs; sorting makes the same
        // configuration give the same target every time.
        codes.sort();
        target = startScreen->firstKnownProduct(codes.join(QLatin1Char(',')));
        // The start screen knows none of the group's codes, so the button leads where the product
        // button does.
        if (target.isEmpty())
            target = m_productCode;
    }
    startScreen->raiseProduct(target);
}

QDomElement ETCrossSellingWidget::layoutEntry(const QDomElement& root, const QString& code)
{
    if (root.isNull() || code.isEmpty())
        return QDomElement();
    // Searches depth first in document order, testing an element before its children; the first
    // match wins. The element passed in is never compared itself, only what lies below it.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString id = child.attribute(QStringLiteral("id"));
        // An id may list several codes: "RV1,RV2" matches "RV2". Whole parts are compared without
        // trimming, so "RV" does not match, nor does "RV2" in "RV1, RV2".
        if (id == code || (id.contains(QLatin1Char(',')) && id.split(QLatin1Char(',')).contains(code)))
            return child;
        const QDomElement inner = layoutEntry(child, code);
        if (!inner.isNull())
            return inner;
    }
    return QDomElement();
}

QString ETCrossSellingWidget::activeImageName(const QString& name)
{
    // The suffix goes before the last dot: "book.png" becomes "book_a.png" and "a.b.png" becomes
    // "a.b_a.png". A name without a dot, the empty one included, comes back unchanged.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    return name.left(dot) + QStringLiteral("_a") + name.mid(dot);
}

QImage ETCrossSellingWidget::cropToVisible(const QImage& image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return image;
    // Gives every pixel the 32-bit QRgb layout that the scan-line cast below relies on.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inside out, so the first visible pixel sets all four, and right stays at -1
    // only if there is none.
    int left = argb.width();
    int right = -1;
    int top = argb.height();
    int bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Only fully transparent pixels are skipped; an alpha of 1 already counts as visible.
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Nothing visible: the whole picture.
    if (right < 0)
        return image;
    // Both corners are included: left 2 and right 5 give a width of 4.
    return image.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

QImage ETCrossSellingWidget::productPicture(const QDomElement& layoutRoot, const QString& code)
{
    const QDomElement entry = layoutEntry(layoutRoot, code);
    // An unknown code, an unusable picture name and a file that cannot be loaded all end in a null
    // image, which leaves the label without a picture.
    if (entry.isNull())
        return QImage();
    const QString path =
        etResourcePicture(QStringLiteral("startscreen/"), activeImageName(entry.attribute(QStringLiteral("buttonimg"))));
    if (path.isEmpty())
        return QImage();
    const QImage picture = cropToVisible(QImage(path));
    if (picture.isNull())
        return picture;
    // The box is never larger than the picture, so small pictures are not enlarged. A 400x100
    // picture gets the box 200x100 and, keeping its ratio, comes out as 200x50; a 100x100 one
    // keeps its size.
    const QSize box(std::min(200, picture.width()), std::min(116, picture.height()));
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool ETCrossSellingWidget::giftWrappingAvailable(const QSet<ETProductAbstract*>& products)
{
    ETProductRegistry* registry = ETProductRegistry::instance();
    // One product with a "WXG1" content product is enough. An empty cart gives false and so leads
    // to the product page.
    for (const ETProductAbstract* product : products) {
        const ETProductType type(ETCrossSellingRegistry::productTypeCode(product));
        if (registry->contentProduct(type, QStringLiteral("WXG1"), true))
            return true;
    }
    return false;
}

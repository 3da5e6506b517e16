/*
 * Turns a click into a call on the application control. execute() settles on one id, through
 * chooseProduct() for a group, looks it up in the start-screen catalogue by type code and then by
 * name, maps it to a product group and lets that group decide between prints mode, DVD mode and a
 * new project. The availability methods ask the catalogue beforehand and change nothing, so they
 * can be called at any time before the click.
 */
#include "ETStartScreenActionCreate.h"

#include "ETApplicationControl.h"
#include "ETLogger.h"
#include "ETOrderingDetails.h"
#include "ETProductAbstract.h"
#include "ETProductGroup.h"
#include "ETProductType.h"
#include "ETRequesterAnswerSource.h"
#include "ETStartScreenCatalogue.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Key-account mask of every product.
constexpr int AllProducts = 1023;
// The group of the DVD slideshow, which has no key account of its own.
constexpr int DvdGroup = 512;
} // namespace

ETStartScreenActionCreate::ETStartScreenActionCreate() = default;

ETStartScreenActionCreate::ETStartScreenActionCreate(const QString& id, const QString& theme, bool useAssistant,
                                                     const QString& frame)
    : m_id(id)
    , m_theme(theme)
    , m_frame(frame)
    , m_useAssistant(useAssistant)
{
}

QString ETStartScreenActionCreate::description() const
{
    // Both values go into one arg() call, so a "%2" inside the id is not taken for a placeholder.
    return QStringLiteral("%1: %2").arg(m_id, m_theme);
}

bool ETStartScreenActionCreate::isAvailable() const
{
    if (!m_group)
        return isProductAvailable(m_id);
    // Empty pieces count as ids, each of them unavailable.
    const QStringList ids = m_id.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString& id : ids) {
        if (isProductAvailable(id))
            return true;
    }
    return false;
}

bool ETStartScreenActionCreate::isProductAvailable(const QString& id) const
{
    const QString lower = id.toLower();
    // These words pass before the catalogue and the frame are looked at, so a frame without
    // content does not hide them.
    if (lower == QLatin1String("foto") || lower == QLatin1String("premiumfoto") || lower == QLatin1String("poster"))
        return true;
    const ETStartScreenCatalogue* catalogue = ETStartScreenCatalogue::instance();
    if (!catalogue->productByTypeCode(id, AllProducts) && !catalogue->productByName(id, AllProducts))
        return false;
    if (m_frame.isEmpty())
        return true;
    return hasFrameContent(ETProductType(id));
}

bool ETStartScreenActionCreate::hasFrameContent(const ETProductType& type) const
{
    const ETStartScreenCatalogue* catalogue = ETStartScreenCatalogue::instance();
    return catalogue->hasContentProduct(type, QStringLiteral("QRN5"))
        || catalogue->hasContentProduct(type, QStringLiteral("LWX8"));
}

ETProductAbstract* ETStartScreenActionCreate::product(const QString& id) const
{
    return ETStartScreenCatalogue::instance()->productByTypeCode(id, AllProducts);
}

QString ETStartScreenActionCreate::productDisplayName(const QString& id) const
{
    if (id == QLatin1String("premiumfoto"))
        return tr("Fotos in Premium-Qualität");
    if (id == QLatin1String("foto"))
        return tr("Fotos in Standard-Qualität");
    const ETProductAbstract* found = product(id);
    return found ? found->name() : QString();
}

QString ETStartScreenActionCreate::chooseProduct(const QString& ids) const
{
    // The dialog lives on the stack and owns the widgets and the button group below it, so each
    // return frees them all.
    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowTitleHint);
    dialog.setWindowTitle(tr("Bitte auswählen"));
    auto* content = new QWidget(&dialog);
    auto* grid = new QGridLayout(content);
    grid->addWidget(new QLabel(tr("Bitte wählen Sie eines der folgenden Produkte aus:"), content), 0, 0, 1, 4);

    const QStringList pieces = ids.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const bool storeDelivery = ETOrderingDetails::instance()->hasPickUpOrderSource();
    const ETStartScreenCatalogue* catalogue = ETStartScreenCatalogue::instance();
    auto* choices = new QButtonGroup(&dialog);
    choices->setExclusive(true);
    bool showNote = false;
    QString onlyId;
    for (int r = 0; r < pieces.size(); ++r) {
        const QString& id = pieces.at(r);
        QString text = productDisplayName(id);
        if (text.isEmpty())
            continue;
        // An id can have a text but no catalogue product, as "foto" may; found is then null and
        // the id gets no mark.
        const ETProductAbstract* found = product(id);
        if (storeDelivery && found && !catalogue->isAvailable(found)) {
            text += QStringLiteral(" (*)");
            showNote = true;
        }
        auto* radio = new QRadioButton(text, content);
        // The button's id is the piece's position, counting empty pieces.
        choices->addButton(radio, r);
        grid->addWidget(radio, r + 1, 1, 1, 2);
        // The first button offered starts checked, so OK has a choice to return. Its id is kept in
        // onlyId, which is used further down only when no second button has joined it.
        if (choices->buttons().size() == 1) {
            radio->setChecked(true);
            onlyId = id;
        }
    }

    const qsizetype offered = choices->buttons().size();
    // Both early returns come before execDialog(), so the user sees nothing. With "foto,,xyz" and
    // no product for "xyz" one button exists, and "foto" is returned at once.
    if (offered == 0)
        return QString();
    if (offered == 1)
        return onlyId;

    // Row 0 holds the heading and rows 1 to pieces.size() belong to the pieces, skipped ones
    // included. Three pieces put the buttons in row 4, or the note in row 4 and the buttons in row
    // 5.
    int bottomRow = static_cast<int>(pieces.size()) + 1;
    if (showNote) {
        auto* note = new QLabel(tr("Achtung: Mit (*) markierte Produkte können nicht in die Filiale geliefert "
                                   "werden. Sie können die Produkte per Postversand zu Ihnen nach Hause bestellen."),
                                content);
        note->setWordWrap(true);
        grid->addWidget(note, bottomRow, 0, 1, 4);
        ++bottomRow;
    }
    auto* ok = new QPushButton(tr("OK"), content);
    auto* cancel = new QPushButton(tr("Abbrechen"), content);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    grid->addWidget(ok, bottomRow, 0, 1, 2);
    grid->addWidget(cancel, bottomRow, 2, 1, 2);

    // The layout belongs to content and not to the dialog, so it does not size the dialog, which
    // gets a fixed size here. With bottomRow 4 that is the layout's hint plus 20 in width and 5 *
    // 3 + 20 = 35 in height.
    dialog.setFixedSize(grid->sizeHint() + QSize(20, 5 * (bottomRow - 1) + 20));
    if (ETRequesterAnswerSource::current()->execDialog(&dialog) != QDialog::Accepted)
        return QString();
    const int chosen = choices->checkedId();
    // checkedId() is -1 when nothing is checked, so the range is tested before the value serves as
    // an index.
    return chosen >= 0 && chosen < pieces.size() ? pieces.at(chosen) : QString();
}

void ETStartScreenActionCreate::execute()
{
    QString id = m_id;
    if (m_group) {
        id = chooseProduct(id);
        if (id.isEmpty())
            return;
    }

    const ETStartScreenCatalogue* catalogue = ETStartScreenCatalogue::instance();
    ETProductAbstract* found = catalogue->productByTypeCode(id, AllProducts);
    if (!found)
        found = catalogue->productByName(id, AllProducts);
    ETLogger::instance()->log(QStringLiteral("SP: XC=%1").arg(id));

    // The words are compared as written: "Foto" is no word but an id.
    int group = 0;
    // The words are tested before the null check on found, so they work without a catalogue
    // product.
    if (id == QLatin1String("foto")) {
        group = PRODUCT_GROUP_FOTO;
    } else if (id == QLatin1String("premiumfoto")) {
        group = PRODUCT_GROUP_PREMIUMFOTO;
    } else if (id == QLatin1String("poster")) {
        group = PRODUCT_GROUP_POSTER;
    } else if (id == QLatin1String("dvd")) {
        group = DvdGroup;
    } else if (!found) {
        qWarning().noquote() << QStringLiteral("ETStartScreenActionCreate::execute Konnte Produkt nicht finden: %1")
                                    .arg(id);
        return;
    } else {
        group = found->keyAccountProductType();
    }

    ETApplicationControl* application = ETApplicationControl::instance();
    // The returned group replaces the requested one and the switch goes by it alone, so the mode
    // entered can differ from the one the id stands for.
    group = application->checkQualityChange(static_cast<ETProductGroup>(group));
    switch (group) {
    case PRODUCT_GROUP_PREMIUMFOTO:
    case PRODUCT_GROUP_POSTER:
    case PRODUCT_GROUP_FOTO:
        application->gotoFotoMode(static_cast<ETProductGroup>(group));
        break;
    case DvdGroup:
        application->changeTo(ProgramModeDVD);
        break;
    default:
        // A group with no case above opens a project; an empty frame selects the call without a
        // template.
        if (m_frame.isEmpty())
            application->newProject(ETProductType(id), m_theme, m_useAssistant);
        else
            application->newProjectWithTemplate(ETProductType(id), m_theme, m_frame, m_useAssistant);
        break;
    }
}

/*
 * Presents four criteria as check boxes, each beside a pair of example pictures, and translates
 * their ticks to and from a set of flags. The position in m_boxes decides the bit, both for
 * value() and setValue() and for the object names. A click on the link in the introduction does
 * not navigate here but leaves as followLink(), so the owner has to act on its target.
 */
#include "ETAutoBookGroupBoxFilter.h"

#include "ETConfigEditor.h"
#include "ETImageListModel.h"
#include "ETPlatformIndependent.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {
// The product type of the photo-print assistant.
constexpr int ETFilterBoxPrintsType = 300;

// An example picture; a kept one carries the in-book marker, or a red line
// when the marker is missing.
QLabel* etFilterBoxExample(QWidget* parent, const QString& name, bool kept)
{
    QPixmap picture(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/wizard/symb_assi_") + name
                                                                    + QStringLiteral(".png")));
    // A picture that failed to load is left alone, since a painter cannot work on a null pixmap.
    // The painter lives only in this block and is finished before the label takes the picture.
    if (kept && !picture.isNull()) {
        QPainter painter(&picture);
        const QImage marker = ETImageListModel::inFotoBookIcon();
        if (!marker.isNull()) {
            painter.drawImage(0, 0, marker);
        } else {
            painter.setPen(Qt::red);
            // The line runs from the top right corner to the bottom left one.
            painter.drawLine(picture.width() - 1, 0, 0, picture.height() - 1);
        }
    }
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    return label;
}
} // namespace

ETAutoBookGroupBoxFilter::ETAutoBookGroupBoxFilter(QWidget* parent, const ETProductType& type)
    : QGroupBox(parent)
{
    setTitle(tr("Auswahlkriterien"));
    // Only the wording depends on the product type; both texts carry the same link target, so a
    // receiver of followLink() need not tell them apart.
    auto* intro = new QLabel(
        type.id() == ETFilterBoxPrintsType
            ? tr("<qt>Falls Sie im <a href=\"goto-images\">Bereich Bilder</a> festgelegt haben, dass nicht alle Bilder "
                 "ausgewählt werden, untersucht der Assistent Ihre Bilder wahlweise auf:</qt>")
            : tr("<qt>Zeigt Ihre Füllstandsanzeige im <a href=\"goto-images\">Bereich Bilder</a> rot (nicht alle "
                 "Bilder werden eingefügt), untersucht der Assistent Ihre Bilder wahlweise auf:</qt>"),
        this);
    intro->setObjectName(QStringLiteral("filterintro"));
    intro->setWordWrap(true);
    connect(intro, &QLabel::linkActivated, this, &ETAutoBookGroupBoxFilter::followLink);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(6, 1);
    grid->addWidget(intro, 0, 0, 1, 7);

    // The index sets the flag: similarity 1, blur 2, exposure 4, colour intensity 8. Texts and
    // example names must keep the same order, or a criterion would show the wrong pictures and
    // saved flags would change their meaning.
    const QStringList texts {tr("Ähnlichkeit"), tr("Unschärfe"), tr("Belichtung"), tr("Farbintensität (kräftige Farben)")};
    const QStringList examples {QStringLiteral("aehnl"), QStringLiteral("unschaerf"), QStringLiteral("belicht"),
                                QStringLiteral("farben")};
    for (int i = 0; i < texts.size(); ++i) {
        // Criteria take every second row, 2, 4, 6 and 8, which leaves row 11 free for the closing
        // text.
        const int row = 2 + 2 * i;
        grid->addWidget(etFilterBoxExample(this, examples.at(i) + QStringLiteral("_01"), true), row, 1);
        grid->addWidget(etFilterBoxExample(this, examples.at(i) + QStringLiteral("_02"), false), row, 2);
        auto* box = new QCheckBox(texts.at(i), this);
        box->setObjectName(QStringLiteral("filter%1").arg(1 << i));
        grid->addWidget(box, row, 3);
        m_boxes.append(box);
    }
    auto* closing = new QLabel(tr("<qt>Anhand dieser Beurteilung bekommen Sie einen <b>Vorschlag zur Auswahl Ihrer "
                                  "besten Bilder</b>.</qt>"),
                               this);
    closing->setWordWrap(true);
    grid->addWidget(closing, 11, 0, 1, 7);
}

// Looks for one exact bit: 4 gives the exposure box, while 0, 16 or a sum such as 6 gives null.
QCheckBox* ETAutoBookGroupBoxFilter::checkBox(int bit) const
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        if ((1 << i) == bit)
            return m_boxes.at(i);
    }
    return nullptr;
}

int ETAutoBookGroupBoxFilter::value() const
{
    // Blur and colour intensity ticked give 2 + 8 = 10; no tick gives 0.
    int value = 0;
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i)->isChecked())
            value |= 1 << i;
    }
    return value;
}

void ETAutoBookGroupBoxFilter::setValue(int value)
{
    // Every box is set, so boxes whose bit is missing lose their tick; bits above 8 match no box
    // and are dropped.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setChecked((value & (1 << i)) != 0);
}

void ETAutoBookGroupBoxFilter::setToSavedValues()
{
    setValue(ETConfigEditor::instance()->autoFilterFlags());
}

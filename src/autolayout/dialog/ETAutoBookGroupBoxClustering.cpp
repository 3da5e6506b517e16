/*
 * Lets the user pick one of three sorting modes with radio buttons whose ids in the button group
 * are the mode numbers themselves. The constructor fills a five-column grid: button, text, then
 * example pictures with captions. Because the ids are the stored values, value() and setValue()
 * need no mapping, and setToSavedValues() just passes on the configured number.
 */
#include "ETAutoBookGroupBoxClustering.h"

#include "ETConfigEditor.h"
#include "ETPlatformIndependent.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
QLabel* etClusteringBoxPicture(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    // A picture file that cannot be loaded gives a null pixmap, so the label stays empty and the
    // rest of the grid is unaffected.
    label->setPixmap(QPixmap(ETPlatformIndependent::instance()->resourcePath(
        QStringLiteral("icons/wizard/") + name + QStringLiteral(".png"), false)));
    return label;
}

QLabel* etClusteringBoxCaption(QWidget* parent, const QString& text)
{
    // The text lands inside rich text, so markup characters in a caption would be interpreted.
    return new QLabel(QStringLiteral("<font size=-1>%1</font>").arg(text), parent);
}

QLabel* etClusteringBoxText(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

// The product type has no influence here: the same modes are offered for every product. The group
// has no parent and is owned by the unique_ptr, while the buttons are children of the box.
ETAutoBookGroupBoxClustering::ETAutoBookGroupBoxClustering(QWidget* parent, const ETProductType&)
    : QGroupBox(parent)
    , m_group(std::make_unique<QButtonGroup>())
{
    setTitle(tr("Sortieren und  Anordnen"));
    m_group->setExclusive(true);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(5);
    grid->setContentsMargins(5, 5, 5, 5);
    // The last argument of tr() is a disambiguation and part of the key by which the translation
    // is found; changing it loses existing translations.
    grid->addWidget(etClusteringBoxText(this, QStringLiteral("<qt>")
                                                  + tr("Die Bilder werden zu Ereignissen zusammengefasst und auf den "
                                                       "Seiten angeordnet.<p>Sie können zwischen drei "
                                                       "Sortierungsarten wählen:",
                                                       "dieser Text kommt bei Kalendern und Büchern")
                                                  + QStringLiteral("</qt>")),
                    0, 0, 1, 4);

    // Creates the button of one mode in column 0. The id doubles as the mode number and as part of
    // the object name, and the row span lets a button stand beside several example rows.
    auto addButton = [this, grid](int id, int row, int rowSpan) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("clustering%1").arg(id));
        m_group->addButton(button, id);
        grid->addWidget(button, row, 0, rowSpan, 1);
        return button;
    };

    // One button must be ticked from the start, or checkedId() would return -1. As the group is
    // exclusive, a click can then only move the choice, not clear it.
    addButton(0, 2, 1)->setChecked(true);
    grid->addWidget(etClusteringBoxText(this, tr("Viele nah beieinander liegende kleine Ereignisse, die durch "
                                                 "Anordnung auf verschiedenen Seiten von einander getrennt werden, "
                                                 "z.B. Urlaub und Feierlichkeiten.")),
                    2, 1);
    const QStringList days {QStringLiteral("symb_komp_tag1_01"), QStringLiteral("symb_komp_tag2_01"),
                            QStringLiteral("symb_komp_tag3_01")};
    // The three pictures take columns 2 to 4 of row 2, their captions the same columns of row 3.
    for (int i = 0; i < days.size(); ++i) {
        grid->addWidget(etClusteringBoxPicture(this, days.at(i)), 2, 2 + i);
        grid->addWidget(etClusteringBoxCaption(this, tr("Sommerurlaub: Tag %1").arg(i + 1)), 3, 2 + i,
                        Qt::AlignCenter | Qt::AlignTop);
    }

    addButton(2, 4, 1);
    grid->addWidget(etClusteringBoxText(this, tr("Mehrere größere Ereignisse, die sich über längere Zeiträume "
                                                 "erstrecken, z.B. geeignet für Jahrbücher und Chroniken.")),
                    4, 1);
    const QStringList events {QStringLiteral("symb_komp_ostern_01"), QStringLiteral("symb_komp_urlaub_01"),
                              QStringLiteral("symb_komp_weihn_01")};
    // Captions and pictures are matched by index, so both lists need the same length and order.
    const QStringList eventCaptions {tr("Ostern"), tr("Sommerurlaub"), tr("Weihnachten")};
    for (int i = 0; i < events.size(); ++i) {
        grid->addWidget(etClusteringBoxPicture(this, events.at(i)), 4, 2 + i);
        grid->addWidget(etClusteringBoxCaption(this, eventCaptions.at(i)), 5, 2 + i, Qt::AlignCenter | Qt::AlignTop);
    }

    // Button and text span rows 6 to 9, one for each of the four file names listed below; another
    // file would need a larger span in both.
    addButton(4, 6, 4);
    grid->addWidget(etClusteringBoxText(this, tr("Anordnung nach Dateiname: Sie haben Ihre Bilder umbenannt und "
                                                 "möchten alphabetisch oder nach Nummern sortieren. Dann nutzen Sie "
                                                 "diese Anordnung.")),
                    6, 1, 4, 1);
    const QList<QPair<QString, QString>> files {
        {QStringLiteral("symb_icon_strand_01"), tr("01_DSC_0012.jpg")},
        {QStringLiteral("symb_icon_drache_01"), tr("02_Langeoog_Drachensteigen.jpg")},
        {QStringLiteral("symb_icon_duenen_01"), tr("03_IMG_512.jpg")},
        {QStringLiteral("symb_icon_hafen_01"), tr("04_DSC_0013.jpg")}};
    for (int i = 0; i < files.size(); ++i) {
        // Picture and caption share a nested row across columns 2 to 4, so that the names line up
        // as a list, numbered in the order this mode would give.
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(etClusteringBoxPicture(this, files.at(i).first));
        row->addWidget(etClusteringBoxCaption(this, files.at(i).second), 1);
        grid->addLayout(row, 6 + i, 2, 1, 3);
    }
    grid->setColumnMinimumWidth(0, 20);
    grid->setColumnStretch(1, 1);
    // Surplus height goes to the caption rows 3 and 5, which keeps the file rows close together.
    grid->setRowStretch(3, 1);
    grid->setRowStretch(5, 1);
}

// Defined here because the header only forward-declares QButtonGroup, and unique_ptr needs the
// complete type to delete it.
ETAutoBookGroupBoxClustering::~ETAutoBookGroupBoxClustering() = default;

int ETAutoBookGroupBoxClustering::value() const
{
    return m_group->checkedId();
}

void ETAutoBookGroupBoxClustering::setValue(int id)
{
    // Modes 0, 2 and 4 have buttons; for 1 or 3 the lookup gives null and the earlier choice
    // stays.
    if (QAbstractButton* button = m_group->button(id))
        button->setChecked(true);
}

void ETAutoBookGroupBoxClustering::setToSavedValues()
{
    setValue(ETConfigEditor::instance()->autoClusteringFlags());
}

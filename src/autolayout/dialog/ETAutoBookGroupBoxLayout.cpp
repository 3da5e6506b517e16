/*
 * Offers four kinds of picture arrangement as check boxes and shows real layouts of the given
 * product as examples for each. The constructor creates the boxes, then calls addExamples() once
 * per flag, which asks a template chooser restricted to that flag and keeps the result in m_shown.
 * The box order ties everything together: index i stands for bit 1 << i in the examples, in
 * checkBox(), and in value() and setValue().
 */
#include "ETAutoBookGroupBoxLayout.h"

#include "ETAutoTemplateChooser.h"
#include "ETConfigEditor.h"
#include "ETTemplate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int ETLayoutBoxExamples = 3;
// The layout flag of tilted or overlapping pictures, the one whose examples
// are chosen by priority.
constexpr int ETLayoutBoxTiltedBit = 4;
} // namespace

ETAutoBookGroupBoxLayout::ETAutoBookGroupBoxLayout(QWidget* parent, const ETProductType& type)
    : QGroupBox(parent)
    , m_productType(type)
{
    setTitle(tr("Anordnung der Bilder"));
    auto* description = new QLabel(tr("Ihre Bilder werden vom Assistenten automatisch im ZELK FOTOBUCH angeordnet. "
                                      "Sie können diese Anordnung später manuell verändern."),
                                   this);
    description->setWordWrap(true);

    // Dense is 1, loose 2, tilted 4 and panorama 8. The tips follow the same order, and
    // ETLayoutBoxTiltedBit relies on the tilted kind being third.
    const QStringList texts {tr("Möglichst viel Fläche mit Bildern belegen, z.B.:"), tr("lockere Verteilung, z.B.:"),
                             tr("überlappend, angekippt, z.B.:"), tr("Panorama-Bilder, z.B.:")};
    const QStringList tips {tr("Mindestens 65% der Fläche sind mit Bildern belegt"),
                            tr("Maximal 65% der Fläche sind mit Bildern belegt"),
                            tr("Layouts mit gedrehten oder überlappenden Bildern zulassen"),
                            tr("Layouts mit Flächen zulassen, die ein Seitenverhältnis extremer als 16:9 aufweisen")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* box = new QCheckBox(texts.at(i), this);
        box->setObjectName(QStringLiteral("layout%1").arg(1 << i));
        box->setToolTip(tips.at(i));
        m_boxes.append(box);
    }

    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->addWidget(description, 0, 1, 1, 7);
    // Row and column of each box. Its pictures follow one row below and the captions two below, so
    // a box in row 1 fills rows 1 to 3 and the next starts in row 4. Three examples fill columns 1
    // to 3 or 5 to 7, with column 4 as the gap.
    const int places[4][2] = {{1, 1}, {4, 1}, {1, 5}, {4, 5}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(m_boxes.at(i), places[i][0], places[i][1], 1, 3);
        addExamples(grid, 1 << i, places[i][0] + 1, places[i][1]);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(8, 1);
}

void ETAutoBookGroupBoxLayout::addExamples(QGridLayout* grid, int bit, int row, int column)
{
    ETTemplateList shown;
    {
        // The chooser is gone before the previews are drawn, and m_shown keeps the pointers even
        // longer, so the layouts must not depend on its lifetime.
        ETAutoTemplateChooser chooser(m_productType, bit, 1);
        // Tries one layout for each number of areas until three are found. If there is none for 2
        // areas, those for 3, 4 and 5 are shown; if fewer than three turn up by 10, the row stays
        // shorter.
        for (int areas = 2; areas <= 10 && shown.size() < ETLayoutBoxExamples; ++areas) {
            ETTemplate* layout = chooser.templateFor(areas, 0, bit == ETLayoutBoxTiltedBit);
            if (layout)
                shown.append(layout);
        }
    }
    for (int i = 0; i < shown.size(); ++i) {
        const QImage preview = shown.at(i)->preview();
        // Without a preview the picture stays null, and the label is empty above its caption.
        QPixmap picture;
        if (!preview.isNull()) {
            picture = QPixmap::fromImage(preview.scaledToHeight(100, Qt::SmoothTransformation));
            QPainter painter(&picture);
            painter.setPen(Qt::black);
            // A one-pixel outline reaches one pixel beyond the given width and height, so both are
            // reduced to keep the right and bottom edges inside the picture.
            painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
        }
        auto* label = new QLabel(this);
        label->setPixmap(picture);
        grid->addWidget(label, row, column + i, Qt::AlignCenter | Qt::AlignBottom);
        grid->addWidget(new QLabel(tr("<font size=-1>Beispiel %1</font>").arg(i + 1), this), row + 1, column + i,
                        Qt::AlignHCenter | Qt::AlignTop);
    }
    m_shown.insert(bit, shown);
}

// Takes one single bit; 0 or a combination such as 5 finds no box and gives null.
QCheckBox* ETAutoBookGroupBoxLayout::checkBox(int bit) const
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        if ((1 << i) == bit)
            return m_boxes.at(i);
    }
    return nullptr;
}

int ETAutoBookGroupBoxLayout::value() const
{
    // Dense and tilted ticked give 1 + 4 = 5.
    int value = 0;
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i)->isChecked())
            value |= 1 << i;
    }
    return value;
}

void ETAutoBookGroupBoxLayout::setValue(int value)
{
    // Replaces all ticks at once. Bits without a box are lost: after setValue(21), which is 16 + 4
    // + 1, value() returns 5.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setChecked((value & (1 << i)) != 0);
}

void ETAutoBookGroupBoxLayout::setToSavedValues()
{
    setValue(ETConfigEditor::instance()->autoLayoutFlags());
}

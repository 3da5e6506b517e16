/*
 * Offers six background check boxes and maps each to a bit by its position in m_boxes. The
 * constructor lays out the boxes and fills three example rows from a multicolour list that is
 * fetched once and then shared. Afterwards value() and setValue() translate between ticks and
 * flags, and setToSavedValues() feeds in the configured flags. setBlackOnly() locks the box for
 * good: from then on setValue() is ignored.
 */
#include "ETAutoBookGroupBoxBackground.h"

#include "ETConfigEditor.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSet>

namespace {
constexpr int ETBackgroundBoxExamples = 3;
} // namespace

ETAutoBookGroupBoxBackground::ETAutoBookGroupBoxBackground(QWidget* parent, int normalBackgrounds)
    : QGroupBox(parent)
    , m_normalBackgrounds(normalBackgrounds)
{
    setTitle(tr("Hintergrund der Seiten"));
    m_description = new QLabel(
        tr("<qt>Passende Hintergründe zu Ihren Bildern werden auf Grundlage einer  Farbanalyse ausgewählt. Sie können "
           "diese Hintergründe während der späteren Bearbeitung verändern. Wählen Sie keine der nachstehenden "
           "Optionen, erhalten alle Seiten automatisch einen weißen Hintergrund.</qt>"),
        this);
    m_description->setWordWrap(true);

    // The order is the meaning of the flags: white is 1, black 2, the three strengths 4, 8 and 16,
    // own pictures 32. Inserting a text in the middle would shift the saved flags and the fixed
    // indexes used for the grid below.
    const QStringList texts {tr("weiß"),
                             tr("schwarz"),
                             tr("dezente Hintergründe, z.B:"),
                             tr("mittelhelle Hintergründe, z.B:"),
                             tr("kräftige Hintergründe, z.B:"),
                             tr("Eigene Bilder als Hintergrund")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* box = new QCheckBox(texts.at(i), this);
        box->setObjectName(QStringLiteral("background%1").arg(1 << i));
        // Everything but white needs the theme's normal backgrounds.
        box->setEnabled(i == 0 || normalBackgrounds != 0);
        m_boxes.append(box);
    }
    auto* explanation = new QLabel(tr("Bei dieser Einstellung wird immer dann ein Bild als Hintergrund benutzt, wenn "
                                      "ein Ereignis sich über eine Doppelseite erstreckt. Ansonsten wird eine der "
                                      "anderen von Ihnen erlaubten Möglichkeiten genutzt."),
                                   this);
    explanation->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->addWidget(m_description, 0, 0, 1, 7);
    grid->addWidget(m_boxes.at(0), 2, 1);
    grid->addWidget(m_boxes.at(1), 3, 1);
    grid->addWidget(m_boxes.at(5), 5, 1);
    grid->addWidget(explanation, 6, 1, 5, 1, Qt::AlignTop);
    grid->addWidget(m_boxes.at(2), 2, 3, 1, 5);
    grid->addWidget(m_boxes.at(3), 5, 3, 1, 5);
    grid->addWidget(m_boxes.at(4), 8, 3, 1, 5);
    // Each example row sits right below its check box, with the captions one row further down.
    // Fading falls as the strength rises: 2 for the subtle backgrounds, 1 for the medium ones, 0
    // for the strong ones.
    addExamples(grid, 3, 2);
    addExamples(grid, 6, 1);
    addExamples(grid, 9, 0);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(6, 2);
    grid->setRowStretch(12, 1);
}

void ETAutoBookGroupBoxBackground::addExamples(QGridLayout* grid, int row, int fading)
{
    // The flag is kept apart from the list because the registry may deliver an empty list, which
    // would otherwise be fetched again for each row.
    if (!m_multicolorRead) {
        m_multicolor = ETTemplateRegistry::instance()->multicolorBackgrounds();
        m_multicolorRead = true;
    }
    QSet<int> hues;
    QSet<int> ids;
    ETTemplateList shown;
    for (ETTemplate* background : m_multicolor) {
        if (shown.size() >= ETBackgroundBoxExamples)
            break;
        // Hue and id must both be new within this row, so the examples look different. With hues
        // 10, 10, 40 and different ids, the second background is skipped.
        if (background->fading() != fading || hues.contains(background->hue())
            || ids.contains(background->backgroundId()))
            continue;
        hues.insert(background->hue());
        ids.insert(background->backgroundId());
        const int i = int(shown.size());
        shown.append(background);
        QPixmap picture(65, 50);
        // A new pixmap has undefined content, so it is cleared first. A preview narrower than 65
        // pixels leaves a transparent rest, a wider one is cut off, and a missing one leaves the
        // picture empty above its caption.
        picture.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is handed to the label.
            QPainter painter(&picture);
            const QImage preview = background->preview();
            if (!preview.isNull())
                painter.drawImage(0, 0, preview.scaledToHeight(50, Qt::SmoothTransformation));
        }
        auto* label = new QLabel(this);
        label->setPixmap(picture);
        grid->addWidget(label, row, 3 + i, Qt::AlignCenter | Qt::AlignBottom);
        auto* caption = new QLabel(tr("<font size=-1>Beispiel %1</font>").arg(i + 1), this);
        grid->addWidget(caption, row + 1, 3 + i, Qt::AlignCenter | Qt::AlignTop);
    }
    m_shown.insert(fading, shown);
}

// Expects a single bit: 8 gives the box at index 3, while 0 or a combination such as 3 gives null.
QCheckBox* ETAutoBookGroupBoxBackground::checkBox(int bit) const
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        if ((1 << i) == bit)
            return m_boxes.at(i);
    }
    return nullptr;
}

// Black and strong backgrounds ticked give 2 + 16 = 18. Disabled boxes count too, so black-only
// mode yields 2.
int ETAutoBookGroupBoxBackground::value() const
{
    int value = 0;
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i)->isChecked())
            value |= 1 << i;
    }
    return value;
}

void ETAutoBookGroupBoxBackground::setValue(int value)
{
    if (isBlackOnly())
        return;
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setChecked((value & (1 << i)) != 0);
}

// The disabled white box serves as the mark of this mode, since the constructor leaves it enabled
// whatever normalBackgrounds is.
bool ETAutoBookGroupBoxBackground::isBlackOnly() const
{
    return !m_boxes.isEmpty() && !m_boxes.constFirst()->isEnabled();
}

void ETAutoBookGroupBoxBackground::setBlackOnly()
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        m_boxes.at(i)->setEnabled(false);
        // The ticks are set directly: setValue() would return at once, as the white box is
        // disabled in the first round.
        m_boxes.at(i)->setChecked(i == 1);
    }
    m_description->setText(tr("Dieses Produkt kann nur mit schwarzer Hintergrundfarbe geliefert werden."));
}

void ETAutoBookGroupBoxBackground::setToSavedValues()
{
    setValue(ETConfigEditor::instance()->autoBackgroundFlags());
}

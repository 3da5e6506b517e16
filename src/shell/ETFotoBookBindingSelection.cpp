/*
 * Lays out the binding choice as a grid of radio buttons in one exclusive group. Each button's
 * group id is the id of its product type, and that number is the link back to the type: a click
 * passes it on as productTypeChanged, and currentProductType builds a type from the checked id.
 */
#include "ETFotoBookBindingSelection.h"

#include "ETPlatformIndependent.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace {
constexpr int PictureHeight = 150;
} // namespace

ETFotoBookBindingSelection::ETFotoBookBindingSelection(QWidget* parent, const QList<ETProductType>& types,
                                                       const ETProductType& current, bool withPictures)
    : QWidget(parent)
    , m_buttonGroup(new QButtonGroup(this))
{
    m_buttonGroup->setExclusive(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    // Types fill columns 1 to 3 and 5 to 7; the stretch on column 4 keeps the two blocks apart.
    grid->setColumnStretch(4, 1);

    QList<QPair<int, ETProductType>> sorted;
    for (const ETProductType& type : types)
        sorted.append({type.sortSequence(), type});
    // Only the sequence numbers are compared, and the stable sort keeps types with equal numbers
    // in the caller's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    int row = 0;
    for (int i = 0; i < sorted.size(); ++i) {
        const ETProductType& type = sorted.at(i).second;
        // For example i = 3 lands in row 1, column 5, with its pictures in columns 6 and 7.
        const int column = i % 2 == 0 ? 1 : 5;
        auto* button = new QRadioButton(type.bindingName(), this);
        button->setToolTip(type.bindingText());
        grid->addWidget(button, row, column);
        m_buttonGroup->addButton(button, type.id());
        // In list order: the first type, then the current one wins.
        if (type == sorted.constFirst().second || type == current)
            button->setChecked(true);
        if (withPictures) {
            const QString name = bindingPictureName(type.binding());
            for (int picture = 0; picture < 2; ++picture) {
                auto* label = new QLabel(this);
                if (!name.isEmpty()) {
                    const QString file = ETPlatformIndependent::instance()->resourcePath(
                        QStringLiteral("icons/binding/img_%1_%2.png")
                            .arg(name, picture == 0 ? QStringLiteral("auf") : QStringLiteral("zu")));
                    const QPixmap pixmap(file);
                    if (!pixmap.isNull())
                        label->setPixmap(pixmap.scaledToHeight(PictureHeight, Qt::SmoothTransformation));
                }
                grid->addWidget(label, row, column + 1 + picture);
            }
        }
        if (i % 2 == 1)
            ++row;
    }
    // idClicked follows clicks, so the setChecked calls above or in other code do not emit
    // productTypeChanged.
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &ETFotoBookBindingSelection::productTypeChanged);
}

ETProductType ETFotoBookBindingSelection::currentProductType() const
{
    // checkedId() is -1 while no button is checked, as with an empty type list; the type is then
    // built from 0.
    return ETProductType(m_buttonGroup->checkedId() < 0 ? 0 : m_buttonGroup->checkedId());
}

QString ETFotoBookBindingSelection::bindingPictureName(int binding)
{
    switch (binding) {
    case 1:
        return QStringLiteral("leinen");
    case 2:
        return QStringLiteral("hard");
    case 4:
        return QStringLiteral("soft");
    case 256:
        return QStringLiteral("heft");
    case 512:
        return QStringLiteral("chrom_leinen");
    case 1024:
        return QStringLiteral("lederimi");
    default:
        return QString();
    }
}

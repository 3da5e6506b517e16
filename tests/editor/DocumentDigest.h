// A text digest of a whole document for undo tests: the page order and each
// page's lock and type, the background templates per side, every value the
// area snapshots hold (by value, and objects by identity), texts as plain
// text with their character and block formats, and the document's own
// values (product type, theme, default templates, calendar dates). Two
// digests are equal exactly when undo put everything back.
#pragma once

#include "ETAbstractDecoration.h"
#include "ETCalendariumParameters.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETTemplate.h"

#include <QDebug>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace DocumentDigest {

inline QString id(const void* object)
{
    return object ? QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(object), 16)
                  : QStringLiteral("null");
}

inline QString number(double value)
{
    return QString::number(value, 'g', 17);
}

inline QString formatText(const QTextFormat& format)
{
    QString text;
    QDebug stream(&text);
    stream.nospace();
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        stream << it.key() << '=' << it.value() << ';';
    return text;
}

// Plain text and formats of every block and fragment (porting guide: HTML
// differs between versions, text and formats do not).
inline QString textDigest(const QTextDocument* document)
{
    if (!document)
        return QStringLiteral("no document");
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        lines << QStringLiteral("block[%1]").arg(formatText(block.blockFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                lines << QStringLiteral("  '%1' [%2]").arg(fragment.text(), formatText(fragment.charFormat()));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

inline QString areaDigest(ETPhotoFunArea* area)
{
    if (!area)
        return QStringLiteral("null area");
    const ETPhotoFunPosition position = area->position();
    QStringList parts;
    parts << id(area) << QString::number(area->areaType()) << id(position.page())
          << QStringLiteral("rect(%1,%2 %3x%4)")
                 .arg(position.rect().x())
                 .arg(position.rect().y())
                 .arg(position.rect().width())
                 .arg(position.rect().height())
          << QStringLiteral("rot %1 z %2").arg(position.rotation()).arg(position.zPosition())
          << QStringLiteral("changeable %1 flags %2").arg(area->isChangeable()).arg(area->flags())
          << QStringLiteral("border %1 %2").arg(area->borderWidth()).arg(area->borderColor().name(QColor::HexArgb));
    if (auto* background = dynamic_cast<ETPhotoFunBackground*>(area)) {
        for (int type = 1; type <= 1024; type <<= 1)
            parts << QStringLiteral("side %1=%2").arg(type).arg(id(background->backgroundFor(type)));
    }
    if (auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(area)) {
        parts << QStringLiteral("image %1 at %2,%3 zoom %4 abk %5 fading %6 shadow %7")
                     .arg(id(picture->image()), number(picture->photoTopLeft().x()),
                          number(picture->photoTopLeft().y()), number(picture->photoScale()))
                     .arg(picture->useABK())
                     .arg(id(picture->fading()), picture->shadow().toString());
    }
    if (auto* clipart = dynamic_cast<ETPhotoFunClipart*>(area))
        parts << QStringLiteral("clipart %1").arg(id(clipart->clipart()));
    if (auto* calendar = dynamic_cast<ETPhotoFunCalendarium*>(area)) {
        const ETCalendariumParameters& p = calendar->parameters();
        parts << QStringLiteral("calendar type %1 font %2 step %3 offset %4 extra %5")
                     .arg(p.type())
                     .arg(p.fontFamily())
                     .arg(p.fontSizeStep())
                     .arg(p.offsetMonth())
                     .arg(p.extraInformation());
    }
    if (auto* text = dynamic_cast<ETPhotoFunText*>(area)) {
        parts << QStringLiteral("text spine %1 box %2")
                     .arg(text->isSpineText())
                     .arg(text->backgroundColor().name(QColor::HexArgb));
        // Compared as rich text reads back: the formats a fresh document
        // takes from the text's HTML (what a restore gives it).
        QTextDocument readBack;
        readBack.setHtml(text->document()->toHtml());
        parts << textDigest(&readBack);
    }
    return parts.join(QLatin1Char(' '));
}

inline QString pageDigest(ETPhotoFunPage* page)
{
    QStringList lines;
    lines << QStringLiteral("page %1 type %2 lock %3").arg(id(page)).arg(page->type()).arg(page->locked());
    lines << QStringLiteral(" background ") + areaDigest(page->background());
    for (ETPhotoFunArea* area : page->areas())
        lines << QStringLiteral(" area ") + areaDigest(area);
    return lines.join(QLatin1Char('\n'));
}

inline QString digest(ETPhotoFunModel* model)
{
    if (!model)
        return QStringLiteral("no document");
    QStringList lines;
    lines << QStringLiteral("document %1 type %2 theme %3 defaults %4 %5 dates %6 %7")
                 .arg(id(model))
                 .arg(model->productType().id())
                 .arg(model->theme().id(), id(model->mementoValue(0)), id(model->mementoValue(1)),
                      model->startDate().toString(Qt::ISODate), model->endDate().toString(Qt::ISODate));
    for (ETPhotoFunPage* page : model->pageListModel()->pages())
        lines << pageDigest(page);
    return lines.join(QLatin1Char('\n'));
}

// The first line in which two digests differ, both versions.
inline QString firstDifference(const QString& expected, const QString& actual)
{
    const QStringList left = expected.split(QLatin1Char('\n'));
    const QStringList right = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (left.value(i) != right.value(i))
            return QStringLiteral("line %1\nexpected: %2\nactual:   %3").arg(i).arg(left.value(i), right.value(i));
    }
    return QString();
}

} // namespace DocumentDigest

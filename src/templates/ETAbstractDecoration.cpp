#include "ETAbstractDecoration.h"

#include <QDataStream>
#include <QMimeData>

ETAbstractDecoration::ETAbstractDecoration(const QString& uniqueName, QObject* parent)
    : QObject(parent), myUniqueName(uniqueName)
{
}

ETAbstractDecoration::~ETAbstractDecoration() = default;

QString ETAbstractDecoration::mimeType()
{
    return QStringLiteral("application/kvb.clipartOrFading");
}

QMimeData* ETAbstractDecoration::createMimeData(const QStringList& uniqueNames)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_5);
    for (const QString& name : uniqueNames)
        stream << name;
    auto* data = new QMimeData;
    data->setData(mimeType(), payload);
    return data;
}

ETAbstractDecoration* ETAbstractDecoration::decodeClipartOrFading(const QList<ETAbstractDecoration*>& decorations,
                                                                  const QMimeData* data)
{
    if (!data || !data->hasFormat(mimeType()))
        return nullptr;
    const QByteArray payload = data->data(mimeType());
    QDataStream stream(payload);
    stream.setVersion(QDataStream::Qt_4_5);
    while (!stream.atEnd()) {
        QString name;
        stream >> name;
        if (stream.status() != QDataStream::Ok)
            break;
        for (ETAbstractDecoration* decoration : decorations) {
            if (decoration && decoration->uniqueName() == name)
                return decoration;
        }
    }
    return nullptr;
}

#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QMimeData;

// A decoration a page can show: a clipart, a fading laid over a photo or an
// image mask. Known by its unique name; reports when its picture changes.
class ETAbstractDecoration : public QObject
{
    Q_OBJECT

public:
    explicit ETAbstractDecoration(const QString& uniqueName, QObject* parent = nullptr);
    ~ETAbstractDecoration() override;

    QString uniqueName() const { return myUniqueName; }

    // The drag format of decorations: the unique names of the dragged
    // decorations as data-stream strings, one after the other.
    static QString mimeType();
    // Drag data naming the decorations, in order.
    static QMimeData* createMimeData(const QStringList& uniqueNames);
    // The first decoration of the list whose unique name the drag data names,
    // trying the names in the data's order; null when the data has no such
    // payload or no name matches.
    static ETAbstractDecoration* decodeClipartOrFading(const QList<ETAbstractDecoration*>& decorations,
                                                       const QMimeData* data);

signals:
    void contentChanged(ETAbstractDecoration* decoration);

private:
    QString myUniqueName;
};
